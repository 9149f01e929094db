// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_memory.h"

#include <QSplitter>

#include "platform/settings_store.h"
#include "ui/main_form.h"

namespace {

// The store keeps text: the window's own state blobs go in as base64.
const QString kGeometry = QStringLiteral("WindowGeometry");
const QString kSplitter1 = QStringLiteral("Splitter1");
const QString kSplitter2 = QStringLiteral("Splitter2");

QByteArray Blob(SettingsStore& store, const QString& name) {
  const SettingsStore::TextValue v = store.ReadText(name);
  return v.read == SettingsStore::Read::Ok ? QByteArray::fromBase64(v.text.toLatin1())
                                           : QByteArray();
}

void Keep(SettingsStore& store, const QString& name, const QByteArray& blob) {
  store.WriteText(name, QString::fromLatin1(blob.toBase64()));
}

}  // namespace

void RestoreLayout(TMainForm& form, SettingsStore& store) {
  // A blob that does not fit (another version, a damaged file) leaves the design's layout.
  if (const QByteArray g = Blob(store, kGeometry); !g.isEmpty()) form.restoreGeometry(g);
  if (const QByteArray s = Blob(store, kSplitter1); !s.isEmpty()) form.Splitter1->restoreState(s);
  if (const QByteArray s = Blob(store, kSplitter2); !s.isEmpty()) form.Splitter2->restoreState(s);
}

void SaveLayout(TMainForm& form, SettingsStore& store) {
  Keep(store, kGeometry, form.saveGeometry());
  Keep(store, kSplitter1, form.Splitter1->saveState());
  Keep(store, kSplitter2, form.Splitter2->saveState());
  store.Flush();
}
