// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The window icon comes from the program alone: no icon theme, no image plugin (so no SVG), and
// every committed PNG rendition at its own size, pixel for pixel.

#include "window_icon.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QLibraryInfo>
#include <QPainter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// The committed renditions, read straight from the source tree: what the icon must hold.
QFileInfoList Renditions()
{
    return QDir(QStringLiteral(LORVANE_ICON_DIR))
        .entryInfoList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
}

// Whether a file whose path holds `piece` is mapped into this process.
bool Mapped(const QByteArray& piece)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(piece);
}

QImage Argb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class WindowIconTest : public QObject {
    Q_OBJECT

private slots:
    // Without this the other checks would prove nothing about a desktop lacking the SVG plugin.
    void noSvgPluginNorThemeLoaded()
    {
        QVERIFY(!QImageReader::supportedImageFormats().contains("svg"));
        QVERIFY(QIcon::themeName().isEmpty());
        QVERIFY(QIcon::fromTheme(QStringLiteral("io.github.lorvane.Lorvane")).isNull());
    }

    void holdsEveryRenditionSize()
    {
        QList<QSize> expected;
        for (const QFileInfo& file : Renditions()) {
            const QSize size = QImage(file.filePath()).size();
            // The file is named for its size, as the hicolor directories it is installed in are.
            QCOMPARE(file.baseName(), QString::number(size.width()));
            expected.append(size);
        }
        QVERIFY(expected.size() >= 2);
        QList<QSize> actual = lorvane::ProgramIcon().availableSizes();
        const auto byWidth = [](QSize a, QSize b) { return a.width() < b.width(); };
        std::sort(expected.begin(), expected.end(), byWidth);
        std::sort(actual.begin(), actual.end(), byWidth);
        QCOMPARE(actual, expected);
    }

    void drawsEachRenditionUnscaled_data()
    {
        QTest::addColumn<QString>("path");
        for (const QFileInfo& file : Renditions())
            QTest::newRow(qPrintable(file.fileName())) << file.filePath();
    }

    void drawsEachRenditionUnscaled()
    {
        QFETCH(QString, path);
        const QImage expected = Argb(QImage(path));
        QVERIFY(!expected.isNull());
        const QImage actual = Argb(lorvane::ProgramIcon().pixmap(expected.size(), 1.0).toImage());
        QCOMPARE(actual.size(), expected.size());
        QCOMPARE(actual, expected);
    }

    // In every mode and state, and painted on a device of pixel ratio 2, the icon is what a
    // plain QIcon of the same files is.
    void behavesAsAPlainIconOfItsFiles()
    {
        QIcon plain;
        for (const QFileInfo& file : Renditions())
            plain.addFile(file.filePath());
        const QIcon icon = lorvane::ProgramIcon();
        for (const QIcon::Mode mode :
             {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
            for (const QIcon::State state : {QIcon::Off, QIcon::On})
                QCOMPARE(icon.availableSizes(mode, state), plain.availableSizes(mode, state));

        const auto painted = [](const QIcon& i) {
            QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(2.0);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            i.paint(&painter, QRect(0, 0, 32, 32));
            return image;
        };
        const QImage expected = painted(plain);
        QVERIFY(expected != QImage(64, 64, QImage::Format_ARGB32_Premultiplied));
        QCOMPARE(painted(icon), expected);
    }

    // Asked for one size at a time, as X11's window icon asks, in any order: each pixmap and
    // actual size is the plain QIcon's, at a rendition's own size, between two and past all.
    void asksAsAPlainIcon_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QIcon::Mode>("mode");
        QTest::newRow("16, its own") << QSize(16, 16) << QIcon::Normal;
        QTest::newRow("256, its own") << QSize(256, 256) << QIcon::Normal;
        QTest::newRow("40, between 32 and 48") << QSize(40, 40) << QIcon::Normal;
        QTest::newRow("64 by 20, not square") << QSize(64, 20) << QIcon::Normal;
        QTest::newRow("300, past the largest") << QSize(300, 300) << QIcon::Normal;
        QTest::newRow("48, its own, disabled") << QSize(48, 48) << QIcon::Disabled;
        QTest::newRow("128, its own, selected") << QSize(128, 128) << QIcon::Selected;
    }

    // A rendition asked for at its own size is decoded for that asker and not held (X11's
    // window icon asks each once, and the server keeps its own copy); any other size is the
    // plain icon's, held as a plain icon holds it.
    void holdsNoRenditionAskedAtItsOwnSize()
    {
        const QIcon icon = lorvane::ProgramIcon();
        const QList<QSize> sizes = icon.availableSizes();
        QVERIFY(!sizes.isEmpty());
        for (const QSize size : sizes) {
            const QPixmap first = icon.pixmap(size, 1.0);
            QVERIFY(!first.isNull());
            QVERIFY2(icon.pixmap(size, 1.0).cacheKey() != first.cacheKey(),
                     qPrintable(QStringLiteral("%1 px held").arg(size.width())));
        }
        const QPixmap between = icon.pixmap(QSize(40, 40), 1.0);
        QCOMPARE(icon.pixmap(QSize(40, 40), 1.0).cacheKey(), between.cacheKey());
        // Once decoded for that, every rendition is the one held, not decoded again.
        for (const QSize size : sizes)
            QCOMPARE(icon.pixmap(size, 1.0).cacheKey(), icon.pixmap(size, 1.0).cacheKey());
    }

    void asksAsAPlainIcon()
    {
        QFETCH(QSize, size);
        QFETCH(QIcon::Mode, mode);
        QIcon plain;
        for (const QFileInfo& file : Renditions())
            plain.addFile(file.filePath());
        const QIcon icon = lorvane::ProgramIcon();
        QCOMPARE(icon.actualSize(size, mode), plain.actualSize(size, mode));
        const QImage expected = Argb(plain.pixmap(size, 1.0, mode).toImage());
        QVERIFY(!expected.isNull());
        QCOMPARE(Argb(icon.pixmap(size, 1.0, mode).toImage()), expected);
        // The same icon asked again, once another size has been asked for.
        QVERIFY(!icon.pixmap(QSize(22, 22), 1.0).isNull());
        QCOMPARE(Argb(icon.pixmap(size, 1.0, mode).toImage()), expected);
    }

    // Last, as it lets the installed plugins load: decoding the renditions asks none of them (a
    // PNG is Qt's own), as each one asked would stay mapped with its libraries for the whole run.
    void decodesWithNoImagePlugin()
    {
        const QStringList none = QCoreApplication::libraryPaths();
        const auto restore = qScopeGuard([none] { QCoreApplication::setLibraryPaths(none); });
        QCoreApplication::setLibraryPaths({QLibraryInfo::path(QLibraryInfo::PluginsPath)});
        const QIcon icon = lorvane::ProgramIcon();
        for (const QSize size : icon.availableSizes())
            QVERIFY(!icon.pixmap(size).isNull());
        QVERIFY2(!Mapped("/imageformats/"), "the renditions' decoding loaded an image plugin");
        // Where the check could fail at all: a reader left to guess loads them.
        QVERIFY(QImageReader(Renditions().constFirst().filePath()).canRead());
        if (!Mapped("/imageformats/"))
            QSKIP("no image plugin installed that a guessing reader would load");
    }
};

int main(int argc, char* argv[])
{
    // No plugin directory but the platforms one: the SVG image and icon plugins cannot load.
    const QTemporaryDir noPlugins;
    qputenv("QT_QPA_PLATFORM_PLUGIN_PATH",
            QLibraryInfo::path(QLibraryInfo::PluginsPath).toLocal8Bit() + "/platforms");
    QCoreApplication::setLibraryPaths({noPlugins.path()});
    // A widgets application, as the program is: its style makes the disabled and selected
    // pixmaps, which a plain QGuiApplication leaves as the normal one.
    QApplication app(argc, argv);
    QIcon::setThemeSearchPaths({});
    QIcon::setFallbackSearchPaths({});
    QIcon::setThemeName(QString());
    WindowIconTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_icon_test.moc"
