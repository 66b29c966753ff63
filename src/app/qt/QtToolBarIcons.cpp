/*
 * Paints every tool-bar picture and the program icon with QPainter instead of loading image files.
 * Render runs one drawing function at each requested pixel size and scales the painter so that the
 * function always works in grid units. ToolBarIcon picks the drawing for a bitmap id and falls
 * back to a question-mark tile. ProgramIcon renders its own scene at four sizes. The helpers share
 * pens, a star polygon, a sky tile and curve axes, and no painter state carries over, because
 * every pixmap gets a new painter.
 */
#include "app/qt/QtToolBarIcons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>
#include <cmath>
#include <functional>

namespace orvex {
namespace {

// Every picture is drawn on a 20 x 20 grid and rendered at 1x and 2x.
using Drawing = std::function<void(QPainter&)>;

// Each size gets a transparent pixmap and a painter scaled by size over grid. With a grid of 20,
// 40 pixels scale by 2, so grid point (10, 10) lands on pixel (20, 20). The painter is ended
// before the pixmap is added, so the icon holds finished pixels.
QIcon Render(const Drawing& draw, int gridSize = TOOL_ICON_SIZE, std::initializer_list<int> sizes = {20, 40}) {
    QIcon icon;
    for (int size : sizes) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(double(size) / gridSize, double(size) / gridSize);
        draw(painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// Round joins and caps keep the corners of outlines soft at 20 pixels. Most shapes sit on half
// units such as 1.5, so a pen 1 wide at 1x covers pixels 1 to 2 exactly instead of smearing over
// two pixels.
QPen Outline(const QColor& colour, double width = 1.0) {
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// Pixels of a tiny 3 x 5 font, one string a row, 'x' for ink.
void PixelGlyph(QPainter& p, double x, double y, std::initializer_list<const char*> rows, const QColor& ink) {
    // Each 'x' fills the 1 x 1 cell at (x + column, y + row), and any other character leaves the
    // cell empty. Rows may differ in length. For example, the row "x.." given second fills only
    // the cell at (x, y + 1).
    int row = 0;
    for (const char* line : rows) {
        for (int column = 0; line[column]; ++column)
            if (line[column] == 'x') p.fillRect(QRectF(x + column, y + row, 1, 1), ink);
        ++row;
    }
}

// The body outline has its upper right corner cut off. A grey shutter is drawn over it with a blue
// slot inside, and the save drawings put their labels over the lower half.
void FloppyBody(QPainter& p) {
    p.setPen(Outline(QColor(0x16, 0x30, 0x6b)));
    p.setBrush(QColor(0x2e, 0x58, 0xb0));
    QPainterPath body;
    body.moveTo(2.5, 2.5);
    body.lineTo(15.5, 2.5);
    body.lineTo(17.5, 4.5);
    body.lineTo(17.5, 17.5);
    body.lineTo(2.5, 17.5);
    body.closeSubpath();
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd0, 0xd4, 0xdc));  // metal shutter
    p.drawRect(QRectF(6, 3, 8, 5));
    p.setBrush(QColor(0x2e, 0x58, 0xb0));
    p.drawRect(QRectF(11, 4, 2, 3));
}

void DrawSave(QPainter& p) {
    FloppyBody(p);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 10.5, 11, 6.5));
    p.setPen(Outline(QColor(0x90, 0x90, 0x90), 0.8));
    p.drawLine(QPointF(6, 12.8), QPointF(14, 12.8));
    p.drawLine(QPointF(6, 14.8), QPointF(14, 14.8));
}

void DrawSaveFits(QPainter& p) {
    FloppyBody(p);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 10, 13, 7.5));
    // Antialiasing is off so each glyph cell fills whole pixels, and it is turned back on
    // afterwards. The glyphs start at x 4, 8, 10 and 14 and are 3, 1, 3 and 2 cells wide, each
    // followed by a one-cell gap.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor ink(0xb0, 0x10, 0x10);
    PixelGlyph(p, 4, 11, {"xxx", "x..", "xx.", "x..", "x.."}, ink);
    PixelGlyph(p, 8, 11, {"x", "x", "x", "x", "x"}, ink);
    PixelGlyph(p, 10, 11, {"xxx", ".x.", ".x.", ".x.", ".x."}, ink);
    PixelGlyph(p, 14, 11, {"xx", "x.", "xx", ".x", "xx"}, ink);
    p.setRenderHint(QPainter::Antialiasing, true);
}

void DrawOpen(QPainter& p) {
    p.setPen(Outline(QColor(0x8a, 0x64, 0x12)));
    p.setBrush(QColor(0xd9, 0xa5, 0x20));
    QPainterPath back;
    back.moveTo(1.5, 4.5);
    back.lineTo(7, 4.5);
    back.lineTo(8.5, 6.5);
    back.lineTo(16.5, 6.5);
    back.lineTo(16.5, 16.5);
    back.lineTo(1.5, 16.5);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(QColor(0xf7, 0xcd, 0x4a));
    // The flap is drawn over the back and slants past its right edge, out to 19.
    QPolygonF flap({QPointF(4.5, 9.5), QPointF(19, 9.5), QPointF(16.5, 16.5), QPointF(1.5, 16.5)});
    p.drawPolygon(flap);
}

void CameraBody(QPainter& p, const QRectF& body, double lensRadius) {
    p.setPen(Outline(Qt::black));
    p.setBrush(QColor(0x44, 0x44, 0x48));
    // The bump is centred on the top, 40% of the body's width, and rises 2.5 above it. For the
    // body at x 1.5 and width 17 it spans x 6.6 to 13.4 from y 4. It is drawn before the body, so
    // the body's outline crosses its foot.
    const QRectF bump(body.center().x() - body.width() * 0.2, body.top() - 2.5, body.width() * 0.4, 3);
    p.drawRoundedRect(bump, 0.8, 0.8);
    p.drawRoundedRect(body, 2, 2);
    const QPointF centre(body.center().x(), body.center().y() + 0.3);
    QRadialGradient glass(centre - QPointF(1, 1), lensRadius);
    glass.setColorAt(0, QColor(0xc8, 0xe4, 0xff));
    glass.setColorAt(1, QColor(0x1f, 0x4e, 0x8c));
    p.setPen(Outline(QColor(0x10, 0x10, 0x10), 1.4));
    p.setBrush(glass);
    p.drawEllipse(centre, lensRadius, lensRadius);
}

void DrawCamera(QPainter& p) {
    CameraBody(p, QRectF(1.5, 6.5, 17, 11), 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xd7, 0x00));
    p.drawRect(QRectF(14.5, 8, 2.5, 1.5));
}

void DrawGuideCamera(QPainter& p) {
    CameraBody(p, QRectF(1, 4.5, 12, 9), 3);
    // Guiding reticle.
    const QPointF centre(14.5, 14.5);
    p.setBrush(QColor(255, 255, 255, 200));
    p.setPen(Outline(QColor(0xd0, 0x10, 0x10), 1.4));
    p.drawEllipse(centre, 4.3, 4.3);
    // Each tick starts outside the ring, which at radius 4.3 around 14.5 spans 10.2 to 18.8, and
    // ends 2.2 from the centre. The outer ticks run to the grid's edge at 20.
    p.drawLine(QPointF(centre.x(), 8.7), QPointF(centre.x(), 12.3));
    p.drawLine(QPointF(centre.x(), 16.7), QPointF(centre.x(), 20));
    p.drawLine(QPointF(8.7, centre.y()), QPointF(12.3, centre.y()));
    p.drawLine(QPointF(16.7, centre.y()), QPointF(20, centre.y()));
}

// A monitor showing a stretch curve; `on` crosses it out (the button that
// switches the stretch off).
void DrawDisplayStretch(QPainter& p, bool on) {
    p.setPen(Outline(Qt::black));
    p.setBrush(QColor(0x50, 0x50, 0x58));
    p.drawRoundedRect(QRectF(1.5, 1.5, 17, 13), 1.2, 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x50, 0x50, 0x58));
    p.drawRect(QRectF(8, 14.5, 4, 2.5));
    p.drawRoundedRect(QRectF(5, 16.5, 10, 2), 0.8, 0.8);
    QLinearGradient screen(QPointF(3, 0), QPointF(17, 0));
    screen.setColorAt(0, Qt::black);
    screen.setColorAt(1, QColor(0xe0, 0xe0, 0xe0));
    p.setBrush(screen);
    p.drawRect(QRectF(3, 3, 14, 10));
    QPainterPath curve;
    curve.moveTo(3.5, 12.5);
    curve.quadTo(4.5, 3.5, 16.5, 3.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(Outline(QColor(0x30, 0xff, 0x30), 1.8));
    p.drawPath(curve);
    if (on) {
        p.setPen(Outline(QColor(0xe0, 0x10, 0x10), 2));
        p.drawLine(QPointF(3.5, 3.5), QPointF(16.5, 12.5));
    }
}

void DrawPalette(QPainter& p) {
    QPainterPath board;
    board.addEllipse(QRectF(1, 3, 18, 14));
    QPainterPath thumb;
    thumb.addEllipse(QPointF(13, 12.5), 2, 2);
    p.setPen(Outline(QColor(0x7a, 0x55, 0x25)));
    p.setBrush(QColor(0xea, 0xc9, 0x90));
    // The thumb hole is cut out of the board with subtracted, so the transparent background shows
    // through it.
    p.drawPath(board.subtracted(thumb));
    p.setPen(Qt::NoPen);
    const struct {
        QPointF at;
        QColor colour;
    } blobs[] = {{{5.2, 8}, QColor(0xe0, 0x20, 0x20)},
                 {{8.8, 5.9}, QColor(0xff, 0xd0, 0x00)},
                 {{13, 6.2}, QColor(0x20, 0xa0, 0x30)},
                 {{5.6, 12.3}, QColor(0x20, 0x50, 0xe0)},
                 {{9, 13.4}, QColor(0x30, 0x30, 0x30)}};
    for (const auto& blob : blobs) {
        p.setBrush(blob.colour);
        p.drawEllipse(blob.at, 1.7, 1.7);
    }
}

void DrawGear(QPainter& p) {
    QPainterPath gear;
    const QPointF centre(10, 10);
    gear.addEllipse(centre, 6, 6);
    for (int tooth = 0; tooth < 8; ++tooth) {
        QPainterPath t;
        // Each tooth spans y -9 to -5 from the centre, overlapping the disc of radius 6 by one
        // unit. Turned by tooth times 45 degrees, the eight teeth go all round. Uniting them first
        // gives one outline with no seams where the teeth meet the disc.
        t.addRect(QRectF(-1.7, -9, 3.4, 4));
        QTransform turn;
        turn.translate(centre.x(), centre.y());
        turn.rotate(tooth * 45.0);
        gear = gear.united(turn.map(t));
    }
    QPainterPath hole;
    hole.addEllipse(centre, 2.5, 2.5);
    p.setPen(Outline(QColor(0x30, 0x34, 0x3c)));
    p.setBrush(QColor(0x8a, 0x93, 0xa0));
    p.drawPath(gear.subtracted(hole));
}

void StarShape(QPainter& p, QPointF centre, double outer, double inner, const QColor& colour) {
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        // Ten points alternate between the outer and inner radius, 36 degrees apart. They start at
        // -90 degrees, which is straight up because y grows downward, so i = 0 gives (cx, cy -
        // outer).
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double r = (i % 2) ? inner : outer;
        star << QPointF(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(star);
}

void SkyTile(QPainter& p, const QRectF& tile) {
    p.setPen(Outline(Qt::black));
    p.setBrush(QColor(0x0b, 0x1a, 0x3a));
    p.drawRect(tile);
}

void DrawPhotometry(QPainter& p) {
    SkyTile(p, QRectF(1.5, 1.5, 17, 17));
    StarShape(p, QPointF(10, 10.3), 4, 1.7, QColor(0xff, 0xe0, 0x40));
    p.setBrush(Qt::NoBrush);
    p.setPen(Outline(QColor(0x40, 0xff, 0x60), 1.2));
    p.drawEllipse(QPointF(10, 10), 6.3, 6.3);
}

// Axes with a transfer curve: input along x, output up.
void CurveGraph(QPainter& p, const QPainterPath& curve, const QColor& colour) {
    p.setPen(Outline(QColor(0x60, 0x60, 0x60)));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 1.5, 17, 17));
    // No brush, or the open curve path would be filled as a closed shape.
    p.setBrush(Qt::NoBrush);
    p.setPen(Outline(colour, 2));
    p.drawPath(curve);
}

void DrawNormalStretch(QPainter& p) {
    QPainterPath ramp;
    // The line runs flat along the bottom to x 6.5, rises straight to x 13.5, then runs flat along
    // the top; y 17 is low on the axes and y 3 is high.
    ramp.moveTo(2.5, 17);
    ramp.lineTo(6.5, 17);
    ramp.lineTo(13.5, 3);
    ramp.lineTo(17.5, 3);
    CurveGraph(p, ramp, QColor(0x1a, 0x50, 0xd0));
}

void DrawNonLinearStretch(QPainter& p) {
    QPainterPath curve;
    curve.moveTo(2.5, 17.5);
    curve.quadTo(3, 3, 17.5, 3);
    CurveGraph(p, curve, QColor(0xa0, 0x20, 0xc0));
}

void DrawPowerLawStretch(QPainter& p) {
    QPainterPath curve;
    curve.moveTo(2.5, 17);
    curve.quadTo(15, 17, 17.5, 2.5);
    CurveGraph(p, curve, QColor(0xe0, 0x70, 0x00));
}

void DrawRemoveBackground(QPainter& p) {
    p.setPen(Outline(Qt::black));
    p.setBrush(QColor(0x8c, 0x8c, 0x8c));
    p.drawRect(QRectF(1.5, 1.5, 17, 17));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // The lower right triangle of the square is painted black, so the stars lie on both the grey
    // half and the black half.
    p.drawPolygon(QPolygonF({QPointF(18.5, 1.5), QPointF(18.5, 18.5), QPointF(1.5, 18.5)}));
    for (QPointF star : {QPointF(5, 5.5), QPointF(9, 3.8), QPointF(4, 10), QPointF(14, 14), QPointF(10.5, 15.5),
                         QPointF(15.5, 9)})
        StarShape(p, star, 1.8, 0.8, Qt::white);
}

void DrawUnsharpMask(QPainter& p) {
    SkyTile(p, QRectF(1.5, 1.5, 17, 17));
    // A ringed planet with crisp edges.
    p.setBrush(Qt::NoBrush);
    p.setPen(Outline(QColor(0xe8, 0xd0, 0x90), 1.3));
    // Angles are in sixteenths of a degree, counted anticlockwise from 3 o'clock, so 0 to 180
    // degrees is the ring's upper half. That half is drawn before the planet, which hides it; the
    // lower half comes after, in front.
    p.drawArc(QRectF(2.2, 7.5, 15.6, 5), 0, 180 * 16);
    QLinearGradient bands(QPointF(0, 5), QPointF(0, 15));
    bands.setColorAt(0, QColor(0xf0, 0xd8, 0x98));
    bands.setColorAt(0.5, QColor(0xc8, 0x90, 0x48));
    bands.setColorAt(1, QColor(0xf0, 0xd8, 0x98));
    p.setPen(Outline(QColor(0x30, 0x20, 0x10), 0.6));
    p.setBrush(bands);
    p.drawEllipse(QPointF(10, 10), 4.6, 4.6);
    p.setBrush(Qt::NoBrush);
    p.setPen(Outline(QColor(0xe8, 0xd0, 0x90), 1.3));
    p.drawArc(QRectF(2.2, 7.5, 15.6, 5), 180 * 16, 180 * 16);
}

void DrawMedian(QPainter& p) {
    const int shades[9] = {0x30, 0xd0, 0x60, 0xa0, 0, 0x40, 0x80, 0xc0, 0x50};
    // Three cells of 16/3 units fill x and y from 2 to 18. i % 3 is the column and i / 3 the row,
    // so i == 4 is the centre cell, which is painted orange.
    const double cell = 16.0 / 3;
    for (int i = 0; i < 9; ++i) {
        const QRectF box(2 + (i % 3) * cell, 2 + (i / 3) * cell, cell, cell);
        p.setPen(Outline(QColor(0x30, 0x30, 0x30), 0.8));
        p.setBrush(i == 4 ? QColor(0xff, 0x8c, 0x00) : QColor(shades[i], shades[i], shades[i]));
        p.drawRect(box);
    }
}

// A small star field with a round badge in the lower right corner.
void TileWithBadge(QPainter& p, const QColor& badge) {
    SkyTile(p, QRectF(1.5, 1.5, 13, 13));
    StarShape(p, QPointF(5, 5.5), 2, 0.9, Qt::white);
    StarShape(p, QPointF(10, 4), 1.4, 0.6, Qt::white);
    StarShape(p, QPointF(4.5, 11), 1.4, 0.6, Qt::white);
    p.setPen(Outline(Qt::white, 1));
    p.setBrush(badge);
    p.drawEllipse(QPointF(14, 14), 5.2, 5.2);
}

void DrawSubtract(QPainter& p) {
    TileWithBadge(p, QColor(0xd0, 0x20, 0x20));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(11, 13.1, 6, 1.9));
}

void DrawFlatField(QPainter& p) {
    // The layout of TileWithBadge, drawn directly here. The tile is a radial gradient, bright at
    // (8, 8) and dark towards its edges, and the badge holds a bar with a dot above and below it.
    QRadialGradient vignette(QPointF(8, 8), 9);
    vignette.setColorAt(0, Qt::white);
    vignette.setColorAt(1, QColor(0x58, 0x58, 0x58));
    p.setPen(Outline(Qt::black));
    p.setBrush(vignette);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setPen(Outline(Qt::white, 1));
    p.setBrush(QColor(0x1a, 0x5c, 0xd0));
    p.drawEllipse(QPointF(14, 14), 5.2, 5.2);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(11, 13.2, 6, 1.6));
    p.drawEllipse(QPointF(14, 11.3), 1, 1);
    p.drawEllipse(QPointF(14, 16.7), 1, 1);
}

void DrawMerge(QPainter& p) {
    p.setPen(Outline(QColor(0x10, 0x30, 0x90)));
    // Alpha 170 lets each square show through the other where they overlap, from 7.5 to 12.5, and
    // the star sits at the centre of that overlap.
    p.setBrush(QColor(0x30, 0x70, 0xff, 170));
    p.drawRect(QRectF(1.5, 1.5, 11, 11));
    p.setPen(Outline(QColor(0x90, 0x10, 0x10)));
    p.setBrush(QColor(0xff, 0x30, 0x30, 170));
    p.drawRect(QRectF(7.5, 7.5, 11, 11));
    StarShape(p, QPointF(10, 10), 2.4, 1, Qt::white);
}

void DrawTelescope(QPainter& p) {
    // Tripod.
    p.setPen(Outline(QColor(0x40, 0x40, 0x40), 1.3));
    p.drawLine(QPointF(10, 11), QPointF(4.5, 19));
    p.drawLine(QPointF(10, 11), QPointF(15.5, 19));
    p.drawLine(QPointF(10, 11), QPointF(10, 19));
    // Tube pointing up to the right.
    p.save();
    p.translate(10, 8);
    p.rotate(-32);
    p.setPen(Outline(QColor(0x20, 0x20, 0x20)));
    p.setBrush(QColor(0xf2, 0xf2, 0xf2));
    p.drawRoundedRect(QRectF(-8, -2.3, 13, 4.6), 0.8, 0.8);
    p.setBrush(QColor(0x2e, 0x58, 0xb0));
    p.drawRoundedRect(QRectF(4.5, -3, 4.5, 6), 0.8, 0.8);  // dew shield
    p.setBrush(QColor(0x20, 0x20, 0x20));
    p.drawRect(QRectF(-10, -1, 2.2, 2));  // eyepiece
    p.restore();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x20, 0x20));
    p.drawEllipse(QPointF(10, 10.5), 1.5, 1.5);
}

void DrawUnknown(QPainter& p) {
    p.setPen(Outline(QColor(0x60, 0x60, 0x60)));
    p.setBrush(QColor(0xf0, 0xf0, 0xf0));
    p.drawRect(QRectF(1.5, 1.5, 17, 17));
    QFont font = p.font();
    // Pixel size is in grid units, so the painter's scale makes the text 28 pixels at 2x.
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(1.5, 1.5, 17, 17), Qt::AlignCenter, QStringLiteral("?"));
}

// A dark sky square with a bright star and the letter A: the automatic
// screen stretch.
void DrawAutoStretch(QPainter& p) {
    p.setPen(Outline(QColor(0x30, 0x30, 0x30)));
    p.setBrush(QColor(0x50, 0x50, 0x58));
    p.drawRect(QRectF(1.5, 1.5, 17, 17));
    StarShape(p, QPointF(6.5, 6.5), 3.6, 1.4, Qt::white);
    StarShape(p, QPointF(14.5, 5), 1.3, 0.5, Qt::white);
    QFont font = p.font();
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0xff, 0xe0, 0x40));
    p.drawText(QRectF(8, 8, 10, 10), Qt::AlignCenter, QStringLiteral("A"));
}

}  // namespace

QIcon ToolBarIcon(int bitmapId) {
    // Every call paints new pixmaps and nothing is cached. Two ids share the display-stretch
    // drawing and differ only by its cross, and any id not listed gets the question-mark tile.
    switch (bitmapId) {
        case 24333: return Render(DrawSave);
        case 24336: return Render(DrawSaveFits);
        case 24332: return Render(DrawOpen);
        case 1000: return Render(DrawCamera);
        case 1001: return Render(DrawGuideCamera);
        case 1002: return Render([](QPainter& p) { DrawDisplayStretch(p, false); });
        case 1003: return Render([](QPainter& p) { DrawDisplayStretch(p, true); });
        case 1904: return Render(DrawPalette);
        case 1920: return Render(DrawAutoStretch);
        case 121: return Render(DrawGear);
        case 1903: return Render(DrawPhotometry);
        case 1: return Render(DrawNormalStretch);
        case 117: return Render(DrawNonLinearStretch);
        case 2: return Render(DrawPowerLawStretch);
        case 120: return Render(DrawRemoveBackground);
        case 106: return Render(DrawUnsharpMask);
        case 3: return Render(DrawMedian);
        case 110: return Render(DrawSubtract);
        case 115: return Render(DrawFlatField);
        case 111: return Render(DrawMerge);
        case 24: return Render(DrawTelescope);
        default: return Render(DrawUnknown);
    }
}

QIcon ProgramIcon() {
    // Uses its own grid of 20 and sizes 16 to 64, so the scales run from 0.8 to 3.2.
    return Render(
        [](QPainter& p) {
            QLinearGradient sky(QPointF(0, 0), QPointF(0, 20));
            sky.setColorAt(0, QColor(0x10, 0x24, 0x58));
            sky.setColorAt(1, QColor(0x02, 0x06, 0x18));
            p.setPen(Qt::NoPen);
            p.setBrush(sky);
            p.drawRoundedRect(QRectF(0.5, 0.5, 19, 19), 3.5, 3.5);
            p.setBrush(Qt::NoBrush);
            p.setPen(Outline(QColor(0x60, 0xc8, 0xff), 1.6));
            p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
            StarShape(p, QPointF(10, 10.3), 4.2, 1.7, QColor(0xff, 0xe0, 0x40));
            StarShape(p, QPointF(3.8, 4), 1.2, 0.5, Qt::white);
            StarShape(p, QPointF(16.5, 16.2), 1.2, 0.5, Qt::white);
        },
        20, {16, 32, 48, 64});
}

}  // namespace orvex
