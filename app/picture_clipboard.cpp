// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "picture_clipboard.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

#include <utility>

namespace lorvane {

void OfferPictureCopy(QWidget& picture, std::function<void()> copy)
{
    auto* action = new QAction(QStringLiteral("&Copy"), &picture);
    action->setShortcut(QKeySequence::Copy);
    // Limited to the picture's own focus, so Ctrl+C in a text box still copies that box's text.
    action->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(action, &QAction::triggered, &picture, std::move(copy));
    // A shortcut is live only for an action added to a widget; the menu below shares this one.
    picture.addAction(action);

    auto* menu = new QMenu(&picture);
    menu->addAction(action);
    picture.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&picture, &QWidget::customContextMenuRequested, menu,
                     [&picture, menu](QPoint at) { menu->popup(picture.mapToGlobal(at)); });
}

void CopyToClipboard(QImage image, qreal devicePixelRatio)
{
    // Changes no pixels: 600 across at ratio 2 count as 300. The caller's image keeps its own
    // ratio.
    image.setDevicePixelRatio(devicePixelRatio);
    QGuiApplication::clipboard()->setImage(image);
}

} // namespace lorvane
