// SPDX-License-Identifier: GPL-3.0-or-later
// One language: Qt's own boxes and buttons read in Russian once Qt's translation is in
// ("OK" is what Qt's Russian translation itself says).
#include <gtest/gtest.h>

#include "ui/qt_app.h"
#include "ui/qt_russian.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include "ui/main_form_dialogs.h"

namespace {

TEST(Language, QtBoxesSpeakRussian) {
  QApplication& app = App();
  // The test goes on only when this call returns an empty string, so every box below is opened
  // after the translation is installed.
  ASSERT_EQ(InstallQtRussian(app), QString());

  struct Case {
    const char* what;
    std::function<void()> open;
    QStringList want;
  };
  const Case cases[] = {
      {"question",
       [] { msgbox::Question(nullptr, QStringLiteral("Закрыть программу?")); },
       {QStringLiteral("Да"), QStringLiteral("Нет")}},
      {"error",
       [] { msgbox::Critical(nullptr, QStringLiteral("Ошибка")); },
       {QStringLiteral("OK")}},
      {"input",
       [] {
         msgbox::InputBox(nullptr, QStringLiteral("Заказ киллеру"), QStringLiteral("Сумма заказа"),
                          QStringLiteral("0"));
       },
       {QStringLiteral("OK"), QStringLiteral("Отмена")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QStringList texts;
    // Queued before open() so that it runs inside the modal box's own event loop; closing the box
    // there lets open() return and the loop go to the next case.
    QTimer::singleShot(0, [&texts] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_NE(box, nullptr);
      for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
        if (b->isVisible()) texts << b->text().remove(QLatin1Char('&'));
      box->close();
    });
    c.open();
    // Both lists are sorted, so the order in which the style lays out the buttons does not matter.
    texts.sort();
    QStringList want = c.want;
    want.sort();
    EXPECT_EQ(texts, want);
  }
}

}  // namespace
