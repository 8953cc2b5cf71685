// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "window_icon.h"

#include <QDir>
#include <QFileInfo>
#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QPaintDevice>
#include <QPainter>

#include <memory>

namespace lorvane {

namespace {

// The renditions are decoded when a pixmap is first asked for, not when the icon is made: a
// platform that shows no window icon (offscreen, most Wayland compositors) never asks, and the
// sizes come from the files' names. Every pixmap is the one a plain QIcon of the same
// files gives.
class RenditionsEngine final : public QIconEngine {
public:
    explicit RenditionsEngine(const QFileInfoList& files)
    {
        // Each square rendition is named for its side, as the hicolor directories it is
        // installed in are.
        for (const QFileInfo& file : files) {
            const int side = file.baseName().toInt();
            if (side > 0) {
                files_.append(file.filePath());
                sizes_.append(QSize(side, side));
            }
        }
    }

    [[nodiscard]] QIconEngine* clone() const override { return new RenditionsEngine(*this); }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        // A plain icon has renditions for the normal mode and state only, like these.
        return mode == QIcon::Normal && state == QIcon::Off ? sizes_ : QList<QSize>();
    }

    bool isNull() override { return sizes_.isEmpty(); }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // A rendition at its own size, as X11's window icon takes each one, is decoded for the
        // asker alone: what a plain icon gives then is the file's image as it is, and the window
        // manager keeps its own copy, so none is held here for the rest of the run.
        const qsizetype own = Own(size, mode, state);
        if (own >= 0)
            return QPixmap::fromImage(Read(files_.at(own)));
        // A ratio of 1 hands the size to the plain icon's engine as it stands.
        return Decoded().pixmap(size, 1.0, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        if (Own(size, mode, state) >= 0)
            return size;
        // A plain icon's pixmap is scaled to its actual size.
        return pixmap(size, mode, state).size();
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

private:
    // The rendition asked for at its own size in the normal mode and state, before anything
    // else has decoded them all; -1 for any other.
    [[nodiscard]] qsizetype Own(const QSize& size, QIcon::Mode mode, QIcon::State state) const
    {
        return !decoded_ && mode == QIcon::Normal && state == QIcon::Off ? sizes_.indexOf(size)
                                                                         : -1;
    }

    // Read as PNG by name: a reader left to guess first asks every image plugin installed
    // (JPEG, GIF, ICO), each loaded with its libraries, before it reads a PNG itself.
    static QImage Read(const QString& file)
    {
        QImageReader reader(file, "png");
        reader.setAutoDetectImageFormat(false);
        return reader.read();
    }

    const QIcon& Decoded()
    {
        if (!decoded_) {
            decoded_ = std::make_shared<QIcon>();
            // Every rendition at its own size, as QIcon::addFile without a size gives them:
            // the window manager gets each and picks, rather than scaling one.
            for (const QString& file : files_)
                decoded_->addPixmap(QPixmap::fromImage(Read(file)));
        }
        return *decoded_;
    }

    QStringList files_;
    QList<QSize> sizes_;
    std::shared_ptr<QIcon> decoded_;
};

} // namespace

QIcon ProgramIcon()
{
    const QDir renditions(QStringLiteral(":/lorvane/icons"));
    // Told by their suffix rather than by a name filter, which would be compiled into a regular
    // expression: half a megabyte of the expression engine kept resident for one look at a folder.
    QFileInfoList pngs;
    for (const QFileInfo& file : renditions.entryInfoList(QDir::Files, QDir::Name))
        if (file.suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0)
            pngs.append(file);
    return QIcon(new RenditionsEngine(pngs));
}

} // namespace lorvane
