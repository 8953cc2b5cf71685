// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// A label's ink, and so its row's baseline and pixels, follow what it shows now, however it got
// there: a label taken through other captions, fonts, widths and margins, on screen, is drawn
// and measures its row exactly as a label made at once in the same state and then shown; what
// the window system was given for the row is the same too, its neighbour's repaint included,
// and a label of the same height on another row is never repainted for it.

#include "panel_label.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

using namespace lorvane;

namespace {

const QString Short = QStringLiteral("a =");
const QString Long = QStringLiteral("r = a·f/(1 + e·cos θ), θ from 0 to 2π_");

// Counts the paint events a widget is sent.
struct PaintCount final : QObject {
    int paints = 0;
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// One row of two labels in a parent of its own: the one changed, and a neighbour on its row;
// below them a label of the same height on a row of its own.
struct Row {
    QWidget parent;
    PanelLabel* label = new PanelLabel(&parent);
    PanelLabel* neighbour = new PanelLabel(&parent);
    PanelLabel* below = new PanelLabel(&parent);

    Row()
    {
        parent.resize(400, 70);
        label->setGeometry(4, 8, 200, 22);
        neighbour->setGeometry(210, 8, 120, 22);
        neighbour->SetCaption(QStringLiteral("f ="));
        below->setGeometry(4, 40, 200, 22);
        below->SetCaption(QStringLiteral("g_ ="));
    }
    // Measured and painted, so that whatever the label keeps of this state is kept.
    void Show()
    {
        (void)label->RowInk();
        (void)neighbour->RowInk();
        (void)parent.grab();
        QCoreApplication::processEvents();
    }
    // The row's pixels as last flushed to the window system, after pending paints.
    QImage OnScreen()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return parent.screen()->grabWindow(parent.winId()).toImage();
    }
};

using Step = std::function<void(PanelLabel&)>;

Step Caption(const QString& text)
{
    return [text](PanelLabel& l) { l.SetCaption(text); };
}
Step PointSize(int points)
{
    return [points](PanelLabel& l) {
        QFont font = l.font();
        font.setPointSize(points);
        l.setFont(font);
    };
}
Step Width(int width)
{
    return [width](PanelLabel& l) { l.resize(width, l.height()); };
}
Step Margin(int margin)
{
    return [margin](PanelLabel& l) { l.setMargin(margin); };
}

} // namespace

Q_DECLARE_METATYPE(std::vector<Step>)

class CaptionInkTest : public QObject {
    Q_OBJECT

private slots:
    void asIfMadeSo_data();
    void asIfMadeSo();
};

void CaptionInkTest::asIfMadeSo_data()
{
    QTest::addColumn<std::vector<Step>>("history");
    QTest::addColumn<std::vector<Step>>("state");

    QTest::newRow("caption back to an earlier one")
        << std::vector{Caption(Short), Caption(Long), Caption(Short)}
        << std::vector{Caption(Short)};
    QTest::newRow("more captions than a label remembers, then the first")
        << std::vector{Caption(Short), Caption("b ="), Caption("c ="), Caption("d ="),
                       Caption("e ="), Caption("g_"),  Caption(Short)}
        << std::vector{Caption(Short)};
    QTest::newRow("caption deepening the row's ink, on screen")
        << std::vector{Caption(Short), Caption("g_ q")} << std::vector{Caption("g_ q")};
    QTest::newRow("font made larger after its caption was drawn")
        << std::vector{Caption(Short), PointSize(20)} << std::vector{PointSize(20), Caption(Short)};
    QTest::newRow("narrowed by a resize")
        << std::vector{Caption(Long), Width(90)} << std::vector{Width(90), Caption(Long)};
    QTest::newRow("widened again after narrowing")
        << std::vector{Caption(Long), Width(90), Width(200)} << std::vector{Caption(Long)};
    QTest::newRow("margin taken from a squeezed caption")
        << std::vector{Margin(20), Caption(Long), Margin(0)} << std::vector{Caption(Long)};
}

void CaptionInkTest::asIfMadeSo()
{
    QFETCH(std::vector<Step>, history);
    QFETCH(std::vector<Step>, state);

    Row taken;
    taken.parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&taken.parent));
    PaintCount belowPaints;
    for (const Step& step : history) {
        taken.below->installEventFilter(&belowPaints);
        step(*taken.label);
        (void)taken.OnScreen();
        taken.below->removeEventFilter(&belowPaints);
        taken.Show();
    }
    Row made;
    for (const Step& step : state)
        step(*made.label);
    made.parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&made.parent));

    QCOMPARE(taken.label->text(), made.label->text());
    QCOMPARE(taken.label->RowInk(), made.label->RowInk());
    QCOMPARE(taken.neighbour->RowInk(), made.neighbour->RowInk());
    QCOMPARE(taken.parent.grab().toImage(), made.parent.grab().toImage());
    QCOMPARE(taken.OnScreen(), made.OnScreen());
    QCOMPARE(belowPaints.paints, 0);
}

QTEST_MAIN(CaptionInkTest)
#include "caption_ink_test.moc"
