// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win_util.h"

#include <aclapi.h>

#include <memory>
#include <vector>

namespace win {

// Asks for the needed length first, then converts into a string of exactly that size; empty input
// returns early because the system call rejects a length of zero.
std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

// The same two passes as Wide, from UTF-16 back to UTF-8.
std::string Utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                    0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                      nullptr, nullptr);
  return out;
}

// FormatMessageW allocates the text itself, freed with LocalFree, in US English; trailing line
// breaks and spaces are stripped, and a code with no text yields "error " and the number, such as
// "error 12345".
std::string ErrorText(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
      reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string out = n ? Utf8(std::wstring_view(text, n)) : std::string();
  if (text) LocalFree(text);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' '))
    out.pop_back();
  return out.empty() ? "error " + std::to_string(code) : out;
}

namespace {

// The current user's SID, copied out of the process token.
std::vector<unsigned char> UserSid() {
  // The first GetTokenInformation only reports the size; the SID is copied out because it points
  // into info, which is freed on return, and any failure gives an empty vector.
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<unsigned char> info(size);
  std::vector<unsigned char> sid;
  if (size && GetTokenInformation(token, TokenUser, info.data(), size, &size)) {
    PSID s = reinterpret_cast<TOKEN_USER*>(info.data())->User.Sid;
    const DWORD len = GetLengthSid(s);
    sid.resize(len);
    CopySid(len, sid.data(), s);
  }
  CloseHandle(token);
  return sid;
}

}  // namespace

OwnerOnly::OwnerOnly() {
  std::vector<unsigned char> sid = UserSid();
  if (sid.empty()) return;
  // Sized for the list header and exactly one allow entry carrying the user's SID.
  const DWORD size = sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(sid.data());
  auto* acl = static_cast<ACL*>(LocalAlloc(LPTR, size));
  if (!acl) return;
  // SE_DACL_PROTECTED keeps the folder's inherited entries off the file; on any failure acl_ stays
  // null, so Ok is false and Attributes returns null, and CreateFileW then uses default security.
  if (!InitializeAcl(acl, size, ACL_REVISION) ||
      !AddAccessAllowedAce(acl, ACL_REVISION, FILE_ALL_ACCESS, sid.data()) ||
      !InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) ||
      !SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE) ||
      !SetSecurityDescriptorControl(&descriptor_, SE_DACL_PROTECTED, SE_DACL_PROTECTED)) {
    LocalFree(acl);
    return;
  }
  acl_ = acl;
  // FALSE: handles created with these attributes are not inherited by child processes.
  attributes_ = {sizeof attributes_, &descriptor_, FALSE};
}

OwnerOnly::~OwnerOnly() {
  if (acl_) LocalFree(acl_);
}

// Replaces the file's list and marks it protected, leaving owner and group unchanged; false when
// the constructor could not build the list or the call fails.
bool OwnerOnly::Apply(HANDLE file) const {
  return acl_ && SetSecurityInfo(file, SE_FILE_OBJECT,
                                 DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                 nullptr, nullptr, acl_, nullptr) == ERROR_SUCCESS;
}

bool OwnerOnly::IsApplied(HANDLE file) {
  ACL* dacl = nullptr;
  PSECURITY_DESCRIPTOR sd = nullptr;
  if (GetSecurityInfo(file, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                      nullptr, &sd) != ERROR_SUCCESS)
    return false;
  // The system and the administrators may read every file whatever its list says (as
  // root may under 0600): an entry for them keeps a file private. Anyone else's does not.
  unsigned char system[SECURITY_MAX_SID_SIZE];
  unsigned char admins[SECURITY_MAX_SID_SIZE];
  DWORD systemSize = sizeof system, adminsSize = sizeof admins;
  const bool known = CreateWellKnownSid(WinLocalSystemSid, nullptr, system, &systemSize) &&
                     CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, admins, &adminsSize);
  // A missing list, a list with no entries and a failure to build the two well-known SIDs all
  // count as not private.
  bool mine = known && dacl != nullptr && dacl->AceCount > 0;  // no list grants everyone
  const std::vector<unsigned char> sid = UserSid();
  for (DWORD i = 0; mine && i < dacl->AceCount; ++i) {
    void* ace = nullptr;
    if (!GetAce(dacl, i, &ace)) {
      mine = false;
      break;
    }
    const auto* header = static_cast<ACE_HEADER*>(ace);
    // Deny entries only take access away and are skipped; any other entry type, or an allow entry
    // for a SID other than the user, the system or the administrators, ends the loop with false.
    if (header->AceType == ACCESS_DENIED_ACE_TYPE) continue;
    PSID who = &static_cast<ACCESS_ALLOWED_ACE*>(ace)->SidStart;
    mine = header->AceType == ACCESS_ALLOWED_ACE_TYPE && !sid.empty() &&
           (EqualSid(who, const_cast<unsigned char*>(sid.data())) || EqualSid(who, system) ||
            EqualSid(who, admins));
  }
  // sd owns the memory dacl points into, so it is freed only after the loop.
  LocalFree(sd);
  return mine;
}

HANDLE OpenForAppend(const std::string& path) {
  // owner only has to outlive CreateFileW; its attributes apply only when OPEN_ALWAYS creates the
  // file, so an existing file keeps its list, and a failed OwnerOnly leaves a new file with
  // default security.
  OwnerOnly owner;
  // FILE_APPEND_DATA without FILE_WRITE_DATA: the system puts every write at the end.
  // FILE_READ_DATA only so that the appenders' lock can be taken; nothing is read.
  return CreateFileW(Wide(path).c_str(), FILE_APPEND_DATA | FILE_READ_DATA | SYNCHRONIZE,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, owner.Attributes(),
                     OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool WriteFully(HANDLE file, std::string_view data) {
  while (!data.empty()) {
    DWORD wrote = 0;
    // WriteFile takes a DWORD length, so data goes in chunks of at most 0x40000000 bytes (1 GiB);
    // a write reporting zero bytes counts as failure, so the loop cannot spin.
    const DWORD chunk = data.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(data.size());
    if (!WriteFile(file, data.data(), chunk, &wrote, nullptr) || wrote == 0) return false;
    data.remove_prefix(wrote);
  }
  return true;
}

bool AppendWhole(HANDLE file, std::string_view data) {
  OVERLAPPED turn{};
  turn.Offset = 0;
  turn.OffsetHigh = 0x7FFFFFFF;  // no file reaches this; the lock orders the appenders
  // The lock covers the one byte at offset 0x7FFFFFFF00000000 and waits while another appender
  // holds it; when it cannot be taken the data is still written, only without that ordering.
  const bool locked = LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &turn) != 0;
  const bool ok = WriteFully(file, data);
  if (locked) UnlockFileEx(file, 0, 1, 0, &turn);
  return ok;
}

}  // namespace win
