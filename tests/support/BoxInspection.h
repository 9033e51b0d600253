#pragma once

// A real message box, looked at by a test while it is up.

#include "platform/Services.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTextLayout>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Asks with a real box; `look` sees the box once it is up, then its default button answers.
inline int32_t askLookingAtTheBox(const std::string& text, const std::string& caption, uint32_t type,
                                  const std::function<void(QMessageBox&)>& look)
{
    QTimer inspector;
    QObject::connect(&inspector, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        inspector.stop();
        look(*box);
        box->defaultButton()->click();
    });
    inspector.start(10);
    return platform::messageBox(platform::WindowHandle::None, text, caption, type);
}

// A text a box shows: its words, or a path in a field that scrolls it, as the person reads it
// (without the invisible characters that only say where a line may break), and the lines its
// label lays it out in.
struct ShownBoxText
{
    QString text;
    QStringList lines;
    bool scrolls = false;
    QWidget* shownIn = nullptr; // the label, or the field that scrolls it
};

// The lines `label` lays its text out in.
inline QStringList linesOfLabel(const QLabel& label)
{
    QString text = label.text();
    text.replace('\n', QChar::LineSeparator);
    QTextLayout layout(text, label.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
    {
        line.setLineWidth(label.contentsRect().width());
        lines << text.mid(line.textStart(), line.textLength()).remove(QChar(0x200B)).remove(QChar(0x2060));
    }
    layout.endLayout();
    return lines;
}

// The texts of a box, top to bottom: its label's, or the words and paths shown in its place.
inline std::vector<ShownBoxText> textsShownBy(QMessageBox& box)
{
    std::vector<ShownBoxText> texts;
    for (QLabel* label : box.findChildren<QLabel*>())
    {
        const QString name = label->objectName();
        if (!label->isVisible() || (name != "qt_msgbox_label" && name != "BoxTextWords" && name != "BoxTextPath"))
            continue;
        auto* field = qobject_cast<QScrollArea*>(
            label->parentWidget() != nullptr ? label->parentWidget()->parentWidget() : nullptr);
        QString text = label->text();
        text.remove(QChar(0x200B)).remove(QChar(0x2060));
        texts.push_back(
            {text, linesOfLabel(*label), field != nullptr, field != nullptr ? static_cast<QWidget*>(field) : label});
    }
    std::sort(texts.begin(), texts.end(), [](const ShownBoxText& one, const ShownBoxText& other) {
        return one.shownIn->mapToGlobal(QPoint()).y() < other.shownIn->mapToGlobal(QPoint()).y();
    });
    return texts;
}

// Whether the box, with the window manager's `frame` around it and its buttons, stands within
// `screen`; shows each of `words` in view, whole in a text that does not scroll and is not cut by
// the box; and shows `path` whole, every folder name of it whole on one line.
inline testing::AssertionResult showsWordsInViewAndPathWhole(QMessageBox& box, const QStringList& words,
                                                             const QString& path, const QRect& screen,
                                                             const QMargins& frame = {})
{
    const QRect framed = box.geometry().marginsAdded(frame);
    if (!screen.contains(framed))
        return testing::AssertionFailure() << "the box stands at " << framed.x() << "," << framed.y() << " size "
                                           << framed.width() << " x " << framed.height() << ", beyond the screen";
    for (QPushButton* button : box.findChildren<QPushButton*>())
        if (!screen.contains(QRect(button->mapToGlobal(QPoint()), button->size())))
            return testing::AssertionFailure() << "the button " << button->text().toStdString() << " is off the screen";
    const std::vector<ShownBoxText> texts = textsShownBy(box);
    QString all;
    for (const ShownBoxText& text : texts)
        all += text.text + "|";
    for (const QString& word : words)
    {
        const bool inView = std::any_of(texts.begin(), texts.end(), [&](const ShownBoxText& text) {
            auto* label = qobject_cast<QLabel*>(text.shownIn);
            return !text.scrolls && text.text.contains(word) && label != nullptr &&
                box.rect().contains(QRect(label->mapTo(&box, QPoint()), label->size())) &&
                label->height() >= label->heightForWidth(label->width());
        });
        if (!inView)
            return testing::AssertionFailure()
                << "\"" << word.toStdString() << "\" is not in view whole in: " << all.toStdString();
    }
    const auto holdingPath =
        std::find_if(texts.begin(), texts.end(), [&](const ShownBoxText& text) { return text.text.contains(path); });
    if (holdingPath == texts.end())
        return testing::AssertionFailure() << "the path is not whole in: " << all.toStdString();
    for (const QString& name : path.split('/', Qt::SkipEmptyParts))
        if (!std::any_of(holdingPath->lines.begin(), holdingPath->lines.end(),
                         [&](const QString& line) { return line.contains(name); }))
            return testing::AssertionFailure()
                << "the folder name " << name.toStdString()
                << " is broken across lines: " << holdingPath->lines.join('|').toStdString();
    return testing::AssertionSuccess();
}
