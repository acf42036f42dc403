/*
 * Derives one scale from the desktop font and applies it to the designed window. Each direct
 * control, and each control inside a group box, has its edges scaled, and the window's font grows
 * by the same ratio.
 */
#include "app/DesignScale.h"

#include <QApplication>
#include <QGroupBox>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

double DesignScale()
{
    const QFont font = QApplication::font();
    double points = font.pointSizeF();
    // A font set in pixels has no point size; for example, 12 px at 96 dpi gives 12 × 72 / 96 = 9
    // pt, which is scale 1.0.
    if (points <= 0 && font.pixelSize() > 0) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        points = font.pixelSize() * 72.0 / (screen ? screen->logicalDotsPerInchY() : 96.0);
    }
    if (points <= 0)
        return 1.0;
    const double scale = points / DesignPointSize;
    // A stray value gives no unusable window.
    return std::clamp(scale, 0.5, 4.0);
}

// Edges are scaled, not widths, so controls that touched still touch.
QRect ScaledRect(const QRect& design, double scale)
{
    // Example at 1.5: a control at x 10 with width 15 gets edges 15 and round(37.5) = 38, and a
    // neighbour at x 25 starts at 38, so the two still meet.
    const auto at = [scale](int value) { return int(std::lround(value * scale)); };
    const int left = at(design.x());
    const int top = at(design.y());
    return QRect(left, top, at(design.x() + design.width()) - left,
                 at(design.y() + design.height()) - top);
}

QSize ScaledSize(const QSize& design, double scale)
{
    return ScaledRect(QRect(QPoint(0, 0), design), scale).size();
}

namespace
{

void scaleChildren(QWidget* parent, double scale)
{
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->setGeometry(ScaledRect(child->geometry(), scale));
        // Frames hold controls of their own; other controls' parts follow
        // their control.
        if (qobject_cast<QGroupBox*>(child))
            scaleChildren(child, scale);
    }
}

} // namespace

void ScaleDesignLayout(QWidget* window, double scale)
{
    // At exactly 1.0 the design is left as set up, fonts included.
    if (scale == 1.0)
        return;
    QFont font = window->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    window->setFont(font);
    scaleChildren(window, scale);
}
