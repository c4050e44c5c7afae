#include "gui/Pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor brandColour(0x1f, 0x6f, 0x78);

template <typename Draw> QPixmap draw(QSize size, Draw&& drawOn)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    drawOn(painter);
    return pixmap;
}

// The brand mark: a teal rounded square with a white "Z" drawn as a stroke.
void drawMark(QPainter& painter, const QRectF& box)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(brandColour);
    painter.drawRoundedRect(box, box.width() * 0.18, box.height() * 0.18);
    const qreal m = box.width() * 0.26;
    const QRectF inner = box.adjusted(m, m, -m, -m);
    QPainterPath z;
    z.moveTo(inner.topLeft());
    z.lineTo(inner.topRight());
    z.lineTo(inner.bottomLeft());
    z.lineTo(inner.bottomRight());
    painter.setPen(QPen(Qt::white, box.width() * 0.11, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(z);
}

} // namespace

QPixmap logoPicture()
{
    return draw(QSize(167, 89), [](QPainter& p) {
        p.fillRect(QRect(0, 0, 167, 89), Qt::white);
        drawMark(p, QRectF(8, 18, 52, 52));
        QFont name(QStringLiteral("DejaVu Sans"));
        name.setPixelSize(21);
        name.setBold(true);
        p.setFont(name);
        p.setPen(brandColour);
        p.drawText(QRectF(66, 18, 101, 32), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Zelvora"));
        QFont line(QStringLiteral("DejaVu Sans"));
        line.setPixelSize(10);
        p.setFont(line);
        p.setPen(QColor(0x55, 0x55, 0x55));
        p.drawText(
            QRectF(67, 50, 100, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("SEPA domiciliëring"));
    });
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : { 16, 32, 48, 64, 128 })
        icon.addPixmap(
            draw(QSize(size, size), [size](QPainter& p) { drawMark(p, QRectF(0, 0, size, size)); }));
    return icon;
}

QIcon cancelPicture()
{
    return QIcon(draw(QSize(16, 16), [](QPainter& p) {
        const QColor red(0xd0, 0x10, 0x10);
        p.setPen(QPen(red, 2.2));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
    }));
}

QIcon savePicture()
{
    return QIcon(draw(QSize(16, 16), [](QPainter& p) {
        p.setPen(QPen(QColor(0x20, 0x30, 0x60), 1));
        p.setBrush(QColor(0x30, 0x50, 0xa0));
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5)); // label
        p.setBrush(QColor(0xc0, 0xc0, 0xc0));
        p.drawRect(QRectF(4.5, 9.5, 7, 5)); // shutter
    }));
}

QIcon okPicture()
{
    return QIcon(draw(QSize(16, 16), [](QPainter& p) {
        p.setPen(QPen(QColor(0x10, 0x90, 0x20), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({ QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5) }));
    }));
}

namespace {

// At several sizes, so that a row of any height and any screen scale gets a sharp one.
template <typename Draw> QIcon drawnAtSizes(Draw&& drawIn)
{
    QIcon icon;
    for (int size : { 12, 16, 24, 32 })
        icon.addPixmap(draw(QSize(size, size), [&](QPainter& p) { drawIn(p, qreal(size)); }));
    return icon;
}

} // namespace

QIcon faultPicture()
{
    return drawnAtSizes([](QPainter& p, qreal size) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xc6, 0x28, 0x28));
        p.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
        const qreal m = size * 0.3;
        p.setPen(QPen(Qt::white, size * 0.14, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(m, m), QPointF(size - m, size - m));
        p.drawLine(QPointF(size - m, m), QPointF(m, size - m));
    });
}

QIcon warningPicture()
{
    return drawnAtSizes([](QPainter& p, qreal size) {
        p.setPen(QPen(QColor(0x8a, 0x60, 0x00), size / 16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(0xf5, 0xb4, 0x00));
        p.drawPolygon(
            QPolygonF({ QPointF(size / 2, 0.8), QPointF(size - 0.8, size - 1.2), QPointF(0.8, size - 1.2) }));
        p.setPen(QPen(Qt::black, size * 0.12, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(size / 2, size * 0.36), QPointF(size / 2, size * 0.62));
        p.drawPoint(QPointF(size / 2, size * 0.78));
    });
}
