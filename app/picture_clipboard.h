// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// Copying the picture to the clipboard: a context menu on the picture and Ctrl+C while it has
// the focus. Copying is the window's business; this only offers it to the user.

#include <QImage>
#include <QWidget>

#include <functional>

namespace lorvane {

// Adds "Copy" to `picture`'s context menu and Ctrl+C as its shortcut while it has the focus; both
// call `copy`. The menu pops up without an event loop of its own, so no handler runs inside it.
void OfferPictureCopy(QWidget& picture, std::function<void()> copy);

// Puts `image`, in device pixels, on the clipboard as an image at `devicePixelRatio`.
void CopyToClipboard(QImage image, qreal devicePixelRatio);

} // namespace lorvane
