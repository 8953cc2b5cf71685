// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The least Qt Widgets program with the same outline as the plotter: one window of its size with
// one image label of the picture's size. The start-up and memory figures are quoted against it.
//
//   minimal_qt                 no text at all
//   minimal_qt --text          also one caption in the program's label size, so that finding and
//                              loading a font is part of the floor
//   --style NAME, --font FAMILY  the same style and font as the program, where it sets them

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QStringList>
#include <QStyleFactory>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const auto option = [&args](const char* name) {
        const auto at = args.indexOf(QString::fromLatin1(name));
        return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
    };
    if (const QString style = option("--style"); !style.isEmpty())
        QApplication::setStyle(QStyleFactory::create(style));
    if (const QString family = option("--font"); !family.isEmpty())
        QApplication::setFont(QFont(family));

    // 12800 × 8000 twips and a 7500-twip picture, at 15 twips to the pixel.
    QWidget window;
    window.setFixedSize(853, 533);
    QImage picture(500, 500, QImage::Format_RGB32);
    picture.fill(Qt::black);
    auto* label = new QLabel(&window);
    label->setPixmap(QPixmap::fromImage(picture));
    label->setGeometry(0, 0, 500, 500);
    if (args.contains(QString::fromLatin1("--text"))) {
        // The program's captions are 12-point labels.
        auto* caption = new QLabel(QString::fromLatin1("a^2-f^2"), &window);
        QFont font = caption->font();
        font.setPointSize(12);
        caption->setFont(font);
        caption->setGeometry(510, 10, 200, 30);
    }
    window.show();
    return QApplication::exec();
}
