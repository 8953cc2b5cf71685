// The least Qt Widgets program with the same outline as the plotter: one window of its size with
// one image label of the picture's size. The start-up and memory figures are quoted against it.

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // 12800 × 8000 twips and a 7500-twip picture, at 15 twips to the pixel.
    QWidget window;
    window.setFixedSize(853, 533);
    QImage picture(500, 500, QImage::Format_RGB32);
    picture.fill(Qt::black);
    auto* label = new QLabel(&window);
    label->setPixmap(QPixmap::fromImage(picture));
    label->setGeometry(0, 0, 500, 500);
    window.show();
    return app.exec();
}
