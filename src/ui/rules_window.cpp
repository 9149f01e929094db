// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/rules_window.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "logic/display/guide.h"
#include "platform/cp1251.h"
#include "ui/image_list.h"

namespace {

// The one URL form for a picture, used both to register images and to reference them in the page,
// so the two match; index 3 gives "il:3".
QString PictureUrl(int index) {
  return QStringLiteral("il:%1").arg(index);
}

// Titles and texts are converted from cp1251 and HTML-escaped, so a "<" in the rules shows as
// written; a negative picture index means a paragraph without a picture.
QString Html(const std::vector<guide::Section>& page) {
  QString html = QStringLiteral("<h2>Мафия: правила игры</h2>");
  for (const guide::Section& s : page) {
    html += QStringLiteral("<h3>%1</h3>").arg(cp1251::ToQString(s.title).toHtmlEscaped());
    for (const guide::Paragraph& p : s.paragraphs) {
      QString text = cp1251::ToQString(p.text).toHtmlEscaped();
      if (p.picture >= 0)
        text = QStringLiteral("<img src=\"%1\" width=14 height=14> ").arg(PictureUrl(p.picture)) +
               text;
      html += QStringLiteral("<p>%1</p>").arg(text);
    }
  }
  return html;
}

}  // namespace

RulesWindow::RulesWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Rules"));
  setWindowTitle(QStringLiteral("Правила игры"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  resize(560, 600);
  text_ = new QTextBrowser(this);
  text_->setObjectName(QStringLiteral("RulesText"));
  text_->setAccessibleName(QStringLiteral("Правила игры"));
  // The pictures are the window's own, drawn for the page once.
  for (int i = 0; i < IL().Count(); ++i)
    text_->document()->addResource(QTextDocument::ImageResource, QUrl(PictureUrl(i)),
                                   IL().Image(i, devicePixelRatioF()));
  text_->setHtml(Html(guide::RulesPage()));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // The Close button emits rejected, which closes the dialog.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  auto* layout = new QVBoxLayout(this);
  // Stretch 1 gives the text all extra height.
  layout->addWidget(text_, 1);
  layout->addWidget(buttons);
}
