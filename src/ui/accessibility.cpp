// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility.h"

#include <QAccessibleWidget>

#include "logic/bot/roles.h"
#include "logic/display/guide.h"
#include "logic/state.h"
#include "platform/cp1251.h"
#include "ui/info_bar.h"
#include "ui/roles_panel.h"

namespace {

// The bar reads like a label whose text is what the bar shows.
class InfoBarAccessible : public QAccessibleWidget {
 public:
  explicit InfoBarAccessible(InfoBar* bar) : QAccessibleWidget(bar, QAccessible::StaticText) {}
  QString text(QAccessible::Text t) const override {
    // Factory builds this interface only for objects whose class name is InfoBar, and that is what
    // the static_cast relies on.
    const auto* bar = static_cast<const InfoBar*>(widget());
    if (t == QAccessible::Name) return bar->PlainText();
    // Name gives the words the bar shows; Description gives the widget's own accessible name.
    if (t == QAccessible::Description) return bar->accessibleName();
    return QAccessibleWidget::text(t);
  }
};

class OwnRoleAccessible : public QAccessibleWidget {
 public:
  explicit OwnRoleAccessible(OwnRoleImage* image)
      : QAccessibleWidget(image, QAccessible::Graphic) {}
  QString text(QAccessible::Text t) const override {
    const TGame& g = static_cast<const OwnRoleImage*>(widget())->State().Game;
    if (t == QAccessible::Name) {
      // RoleTitles is indexed by MyRole only after guide::HasOwnRole confirms a role, otherwise
      // the word "нет" stands in the name.
      const QString role = guide::HasOwnRole(g)
                               ? cp1251::ToQString(RoleTitles[static_cast<size_t>(g.MyRole)])
                               : QStringLiteral("нет");
      return QStringLiteral("Моя роль: %1").arg(role);
    }
    if (t == QAccessible::Description) return cp1251::ToQString(guide::OwnRoleTip(g));
    return QAccessibleWidget::text(t);
  }
};

// Qt calls installed factories with the object's class name; returning nullptr for any other class
// leaves that object to Qt's other factories and its default interfaces.
QAccessibleInterface* Factory(const QString& key, QObject* object) {
  if (key == QLatin1String("InfoBar")) return new InfoBarAccessible(static_cast<InfoBar*>(object));
  if (key == QLatin1String("OwnRoleImage"))
    return new OwnRoleAccessible(static_cast<OwnRoleImage*>(object));
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
  // A function-local static is initialised once, so calling InstallAccessibility repeatedly
  // installs Factory only on the first call.
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}
