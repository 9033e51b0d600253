#pragma once

// A real message box, looked at by a test while it is up.

#include "platform/Services.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <string>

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
