#include "tools/pictures/Emblem.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <QTransform>

namespace pictures {
namespace {

// The drawing is kWidth × kHeight units, the eagle symmetric about x = kAxis except for the
// head, which is turned to the eagle's right (the viewer's left), and the crown on it.
constexpr double kWidth = 200.0;
constexpr double kHeight = 220.0;
constexpr double kAxis = kWidth / 2;

// One colour, as a seal prints it: every part is solid ink edged in white, so a part drawn
// later stands apart from the parts behind it by a white line; white lines inside a part
// (feather shafts, the beak's gape) are drawn over it.
enum class Ink { Solid, Fill, WhiteLine, White };

struct Part {
    QPainterPath path;
    Ink ink;
    double stroke;  // the white edge of a solid part, or the width of a white line
};

constexpr double kEdge = 2.4;   // the white line between overlapping parts
constexpr double kInner = 1.3;  // the white lines inside a part

QPointF Polar(QPointF from, double degrees, double length)
{
    const double a = degrees * std::numbers::pi / 180.0;
    return from + QPointF(std::cos(a), std::sin(a)) * length;
}

// A smooth open curve through `points` (Catmull-Rom turned into cubic pieces), appended to
// `path`, which already stands at points.front().
void SmoothThrough(QPainterPath& path, const std::vector<QPointF>& points)
{
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const QPointF p0 = points[i == 0 ? 0 : i - 1];
        const QPointF p1 = points[i];
        const QPointF p2 = points[i + 1];
        const QPointF p3 = points[i + 2 < points.size() ? i + 2 : i + 1];
        path.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
    }
}

// A closed outline of smooth runs meeting at sharp corners: each run starts at the corner
// the previous one ended on.
QPainterPath Outline(const std::vector<std::vector<QPointF>>& runs)
{
    QPainterPath path(runs.front().front());
    for (const std::vector<QPointF>& run : runs)
        SmoothThrough(path, run);
    path.closeSubpath();
    return path;
}

QPainterPath Smooth(const std::vector<QPointF>& points)
{
    QPainterPath path(points.front());
    SmoothThrough(path, points);
    return path;
}

void AddSolid(std::vector<Part>& parts, const QPainterPath& path, double edge = kEdge)
{
    parts.push_back({path, Ink::Solid, edge});
}

void AddLine(std::vector<Part>& parts, const std::vector<QPointF>& points, double width = kInner)
{
    parts.push_back({Smooth(points), Ink::WhiteLine, width});
}

// A long feather from `base` along a shaft of `length` at `degrees` that bends by `bend`
// (positive: its middle to the left of the direction): it widens to `width` and ends in a
// rounded point. With `shaft` a white quill runs along its first two thirds.
void AddFeather(std::vector<Part>& parts, QPointF base, double degrees, double length, double width,
                double bend, bool shaft = true)
{
    const double a = degrees * std::numbers::pi / 180.0;
    const QPointF d(std::cos(a), std::sin(a));
    const QPointF n(d.y(), -d.x());
    const QPointF tip = base + d * length;
    const QPointF control = base + d * (length / 2) + n * (2 * bend);
    const auto axis = [&](double t) {
        return base * (1 - t) * (1 - t) + control * 2 * t * (1 - t) + tip * t * t;
    };
    const auto normal = [&](double t) {
        const QPointF tangent = (control - base) * 2 * (1 - t) + (tip - control) * 2 * t;
        return QPointF(tangent.y(), -tangent.x()) / std::hypot(tangent.x(), tangent.y());
    };
    const auto half = [&](double t) {
        const double rise = std::min(1.0, 0.7 + t);
        const double fall = t < 0.6 ? 1.0 : std::sqrt(std::max(0.0, (1 - t) / 0.4));
        return width / 2 * rise * fall;
    };
    constexpr int kSteps = 10;
    std::vector<QPointF> left, right;
    for (int i = 0; i < kSteps; ++i) {
        const double t = double(i) / kSteps;
        left.push_back(axis(t) + normal(t) * half(t));
        right.push_back(axis(t) - normal(t) * half(t));
    }
    left.push_back(tip);
    std::vector<QPointF> back{tip};
    back.insert(back.end(), right.rbegin(), right.rend());
    AddSolid(parts, Outline({left, back, {back.back(), left.front()}}));
    if (shaft)
        AddLine(parts, {axis(0.08), axis(0.35), axis(0.66)}, kInner * 0.8);
}

// A trefoil of three round leaves of radius `leaf` around `centre`, on a short stalk that
// points at `degrees` from the leaves to where it joins; one black shape edged in white.
void AddTrefoil(std::vector<Part>& parts, QPointF centre, double degrees, double leaf)
{
    std::vector<QPainterPath> pieces;
    for (double turn : {180.0, 108.0, 252.0}) {
        QPainterPath round;
        round.addEllipse(Polar(centre, degrees + turn, leaf * 1.15), leaf, leaf);
        pieces.push_back(round);
    }
    const QPointF side = Polar({0, 0}, degrees + 90, leaf * 0.45);
    const QPointF end = Polar(centre, degrees, leaf * 2.2);
    QPainterPath stalk(centre + side);
    stalk.lineTo(end + side * 0.6);
    stalk.lineTo(end - side * 0.6);
    stalk.lineTo(centre - side);
    stalk.closeSubpath();
    pieces.push_back(stalk);
    for (const QPainterPath& piece : pieces)
        AddSolid(parts, piece, kInner);
    for (const QPainterPath& piece : pieces)
        parts.push_back({piece, Ink::Fill, 0});
}

// The eagle's left wing (the viewer's left), raised: five long primaries fan from pointing
// up to pointing out, three shorter feathers below them, and over their roots the wing's
// arm, edged with rounded coverts and crossed by a band that ends in a trefoil.
void LeftWing(std::vector<Part>& parts)
{
    const QPointF hand(64, 80);
    struct Flight {
        double degrees, length, bend;
    };
    const Flight primaries[] = {
        {-182, 44, 2}, {-162, 52, 3}, {-141, 60, 3}, {-121, 64, 3}, {-101, 60, 2.5},
    };
    for (const Flight& f : primaries)
        AddFeather(parts, Polar(hand, f.degrees, 8), f.degrees, f.length, 17, f.bend);
    // Shorter feathers under the hand, pointing down and out.
    const Flight lower[] = {{156, 38, -2}, {132, 36, -2}, {110, 32, -1.5}};
    for (const Flight& f : lower)
        AddFeather(parts, Polar(QPointF(76, 94), f.degrees, 4), f.degrees, f.length, 15, f.bend);

    // The arm from the shoulder to the hand, its outer edge a row of rounded coverts.
    std::vector<QPointF> scallops;
    for (double degrees = -96; degrees >= -196; degrees -= 20)
        scallops.push_back(Polar(hand, degrees, 22));
    std::vector<std::vector<QPointF>> arm{{{88, 68}, {80, 60}, scallops.front()}};
    for (std::size_t i = 0; i + 1 < scallops.size(); ++i)
        arm.push_back({scallops[i], Polar(hand, -106 - 20.0 * i, 29), scallops[i + 1]});
    arm.push_back({scallops.back(), {50, 100}, {64, 106}, {80, 107}, {92, 100}});
    arm.push_back({{92, 100}, {90, 80}, {88, 68}});
    AddSolid(parts, Outline(arm));

    // The band across the arm, curving from the shoulder to the hand, and its trefoil.
    const std::vector<QPointF> upper{{90, 79}, {79, 72}, {65, 70}, {52, 73}, {46, 76}};
    const std::vector<QPointF> lowerEdge{{46, 76}, {53, 78.5}, {65, 77}, {79, 79.5}, {90, 86}};
    AddSolid(parts, Outline({upper, lowerEdge, {lowerEdge.back(), upper.front()}}), kInner * 1.2);
    AddTrefoil(parts, {39, 75}, 5, 3.6);
    // Below the band the arm's coverts lie in a row, their ends towards the lower feathers.
    for (const auto& [from, to] : {std::pair<QPointF, QPointF>{{60, 86}, {55, 97}},
                                   {{70, 87}, {67, 101}},
                                   {{80, 89}, {79, 103}}})
        AddLine(parts, {from, (from + to) / 2 + QPointF(-1, 0), to});
}

// The tail under the body: five feathers fanning downwards, the middle one longest.
void Tail(std::vector<Part>& parts)
{
    const QPointF root(kAxis, 132);
    for (double s : {-32.0, 32.0, -16.0, 16.0, 0.0})
        AddFeather(parts, Polar(root, 90 + s, 4), 90 + s, 62 - std::abs(s) * 0.25, 18, s / 8);
}

// A toe from `start` at `degrees` with its talon hooking round from the toe's end,
// downwards for `hook` −1 (turning anticlockwise on the page) or +1.
QPainterPath Toe(QPointF start, double degrees, double length, double hook)
{
    const QPointF end = Polar(start, degrees, length);
    const QPointF side = Polar({0, 0}, degrees + 90, 1.0);
    QPainterPath toe =
        Outline({{start - side * 4.2, (start + end) / 2 - side * 3.3, end - side * 2.8},
                 {end - side * 2.8, Polar(end, degrees, 1.8), end + side * 2.8},
                 {end + side * 2.8, (start + end) / 2 + side * 3.3, start + side * 4.2},
                 {start + side * 4.2, start - side * 4.2}});
    const double turn = 55 * hook;
    const QPointF root = Polar(end, degrees, -1);
    const QPointF mid = Polar(root, degrees + turn * 0.4, 6);
    const QPointF point = Polar(mid, degrees + turn * 1.4, 6);
    const QPointF across = Polar({0, 0}, degrees + turn * 0.4 + 90, 1.0);
    const QPainterPath talon = Outline({{root + side * 2.8, mid + across * 1.9, point},
                                        {point, mid - across * 1.5, root - side * 2.8},
                                        {root - side * 2.8, root + side * 2.8}});
    return toe.united(talon);
}

// The left leg, spread: a feathered thigh from the body over the shank, and a foot of three
// toes forward and one behind, each ending in a curved talon.
void LeftLeg(std::vector<Part>& parts)
{
    const QPointF knee(70, 148);
    const QPointF ankle(52, 166);
    const QPointF along = (ankle - knee) / std::hypot(ankle.x() - knee.x(), ankle.y() - knee.y());
    const QPointF across(along.y(), -along.x());
    // Shank and toes as one black shape, edged in white only where it meets the tail.
    const QPainterPath foot[] = {
        Outline({{knee + across * 4.8, ankle + across * 4.2},
                 {ankle + across * 4.2, ankle - across * 4.2},
                 {ankle - across * 4.2, knee - across * 4.8},
                 {knee - across * 4.8, knee + across * 4.8}}),
        Toe(ankle + QPointF(2, 2), 66, 9, 1),
        Toe(ankle, 214, 12, -1),
        Toe(ankle, 180, 14, -1),
        Toe(ankle, 146, 13, -1),
    };
    for (const QPainterPath& piece : foot)
        AddSolid(parts, piece, kInner);
    for (const QPainterPath& piece : foot)
        parts.push_back({piece, Ink::Fill, 0});
    // The thigh: feathers hanging from the body over the shank's top, ending in points.
    const std::vector<QPointF> tips{{62, 144}, {69, 154}, {78, 157}, {87, 153}};
    std::vector<std::vector<QPointF>> thigh{{{90, 118}, {78, 121}, {67, 131}, tips.front()}};
    for (std::size_t i = 0; i + 1 < tips.size(); ++i) {
        const QPointF notch = (tips[i] + tips[i + 1]) / 2 + QPointF(1.5, -6);
        thigh.push_back({tips[i], notch});
        thigh.push_back({notch, tips[i + 1]});
    }
    thigh.push_back({tips.back(), {94, 140}, {95, 126}, {90, 118}});
    AddSolid(parts, Outline(thigh));
    for (std::size_t i = 0; i + 1 < tips.size(); ++i) {
        const QPointF notch = (tips[i] + tips[i + 1]) / 2 + QPointF(1.5, -6);
        AddLine(parts, {notch, notch + QPointF(2, -7), notch + QPointF(5, -13)});
    }
}

// The body between the wings, a few white feather tips down the breast.
void Body(std::vector<Part>& parts)
{
    AddSolid(parts,
             Outline({{{kAxis, 60}, {88, 68}, {83, 88}, {85, 112}, {92, 130}, {kAxis, 136}},
                      {{kAxis, 136}, {108, 130}, {115, 112}, {117, 88}, {112, 68}, {kAxis, 60}}}));
    const QPointF tips[] = {{94, 98}, {106, 98}, {100, 107}, {94, 116}, {106, 116}, {100, 125}};
    for (const QPointF& t : tips)
        AddLine(parts, {t + QPointF(-3.5, -4), t, t + QPointF(3.5, -4)}, kInner * 0.8);
}

// Neck and head turned to the eagle's right, the hooked beak open.
void Head(std::vector<Part>& parts)
{
    // The lower mandible, its root under the head.
    AddSolid(parts,
             Outline({{{90, 50}, {77, 49.8}, {67.5, 51.5}},
                      {{67.5, 51.5}, {74, 54.5}, {90, 55}},
                      {{90, 55}, {90, 50}}}),
             kInner);
    // Neck, head and upper mandible in one piece, three feathers ending in points down the
    // back of the neck; the mandible's hook bends down past the lower one.
    AddSolid(parts, Outline({{{86, 80}, {83, 64}, {81.5, 55}, {84, 48}},
                             {{84, 48}, {78, 46.2}, {71, 45}, {65, 45.6}, {61.5, 48}, {60, 52}},
                             {{60, 52},
                              {57.8, 47.5},
                              {58.6, 42.5},
                              {62, 38.8},
                              {68, 35.5},
                              {76, 32.2},
                              {84, 28.8},
                              {93, 26.2},
                              {102, 27.5},
                              {108, 33},
                              {109.5, 40}},
                             {{109.5, 40}, {107, 46}},
                             {{107, 46}, {112, 53}, {108, 56}},
                             {{108, 56}, {114, 63}, {110, 66}},
                             {{110, 66}, {116, 73}, {111, 76}},
                             {{111, 76}, {104, 80}, {95, 82}, {86, 80}}}));
    AddLine(parts, {{95, 56}, {101, 62}, {108, 64}});
    AddLine(parts, {{92, 66}, {99, 71}, {109, 73}});
    // The eye: a narrow white almond under the brow, no pupil.
    QPainterPath eye(QPointF(84.5, 37.8));
    eye.quadTo(QPointF(89, 34.2), QPointF(93.5, 35.6));
    eye.quadTo(QPointF(89, 37.8), QPointF(84.5, 37.8));
    parts.push_back({eye, Ink::White, 0});
}

// The open crown on the head: a band set with three jewels, three fleurons on it, the
// middle one highest, and a pearl on a point between each two.
void Crown(std::vector<Part>& parts, QPointF bottom)
{
    const double cx = bottom.x();
    const double by = bottom.y();
    for (double side : {-1.0, 1.0}) {
        const QPointF base(cx + side * 8.5, by - 7);
        AddSolid(parts,
                 Outline({{base - QPointF(2.4, 0), base + QPointF(0, -8)},
                          {base + QPointF(0, -8), base + QPointF(2.4, 0)},
                          {base + QPointF(2.4, 0), base - QPointF(2.4, 0)}}),
                 kInner * 0.8);
        QPainterPath pearl;
        pearl.addEllipse(base + QPointF(0, -10.5), 2.2, 2.2);
        AddSolid(parts, pearl, kInner * 0.8);
    }
    // A fleuron: a pointed middle leaf between two leaves curling outwards.
    const auto fleuron = [&](QPointF base, double height) {
        const double w = height * 0.34;
        const QPointF top = base + QPointF(0, -height);
        AddSolid(
            parts,
            Outline({{base + QPointF(-w * 0.45, 0), base + QPointF(-w * 0.75, -height * 0.5), top},
                     {top, base + QPointF(w * 0.75, -height * 0.5), base + QPointF(w * 0.45, 0)},
                     {base + QPointF(w * 0.45, 0), base + QPointF(-w * 0.45, 0)}}),
            kInner * 0.8);
        for (double side : {-1.0, 1.0}) {
            const QPointF root = base + QPointF(side * w * 0.3, -height * 0.2);
            const QPointF outer = base + QPointF(side * w * 1.35, -height * 0.68);
            const QPointF curl = base + QPointF(side * w * 1.55, -height * 0.4);
            const QPointF foot = base + QPointF(side * w * 0.4, -height * 0.02);
            AddSolid(parts,
                     Outline({{root, outer, curl},
                              {curl, base + QPointF(side * w * 1.0, -height * 0.14), foot},
                              {foot, root}}),
                     kInner * 0.8);
        }
    };
    fleuron({cx - 15.5, by - 7}, 14);
    fleuron({cx + 15.5, by - 7}, 14);
    fleuron({cx, by - 7.5}, 19);
    // The band, slightly arched, with its jewels in white.
    const std::vector<QPointF> top{{cx - 21, by - 7}, {cx, by - 9}, {cx + 21, by - 7}};
    const std::vector<QPointF> base{{cx + 20, by}, {cx, by - 2}, {cx - 20, by}};
    AddSolid(parts, Outline({top, {top.back(), base.front()}, base, {base.back(), top.front()}}),
             kInner);
    for (double x : {-11.0, 0.0, 11.0}) {
        QPainterPath jewel;
        if (x == 0)
            jewel.addRect(QRectF(cx - 2, by - 6.6, 4, 3.6));
        else
            jewel.addEllipse(QPointF(cx + x, by - 4.2), 2.0, 1.5);
        parts.push_back({jewel, Ink::White, 0});
    }
}

QString Num(double v)
{
    QString s = QString::number(std::round(v * 10.0) / 10.0, 'f', 1);
    if (s.endsWith(QLatin1String(".0")))
        s.chop(2);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

QString PathData(const QPainterPath& path)
{
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            if (i > 0)
                d += QLatin1Char(' ');
            d += QStringLiteral("M%1 %2").arg(Num(e.x), Num(e.y));
            break;
        case QPainterPath::LineToElement:
            d += QStringLiteral("L%1 %2").arg(Num(e.x), Num(e.y));
            break;
        case QPainterPath::CurveToElement: {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element to = path.elementAt(i + 2);
            d += QStringLiteral("C%1 %2 %3 %4 %5 %6")
                     .arg(Num(e.x), Num(e.y), Num(c2.x), Num(c2.y), Num(to.x), Num(to.y));
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return d;
}

QString PartElement(const Part& part)
{
    const QString d = PathData(part.path);
    switch (part.ink) {
    case Ink::White:
        return QStringLiteral("<path d=\"%1\" fill=\"#fff\"/>\n").arg(d);
    case Ink::Fill:
        return QStringLiteral("<path d=\"%1\" fill=\"#000\"/>\n").arg(d);
    case Ink::WhiteLine:
        return QStringLiteral("<path d=\"%1\" fill=\"none\" stroke=\"#fff\" stroke-width=\"%2\" "
                              "stroke-linecap=\"round\"/>\n")
            .arg(d, Num(part.stroke));
    case Ink::Solid:
        break;
    }
    return QStringLiteral("<path d=\"%1\" fill=\"#000\" stroke=\"#fff\" stroke-width=\"%2\" "
                          "stroke-linejoin=\"round\"/>\n")
        .arg(d, Num(part.stroke));
}

}  // namespace

QByteArray EmblemSvg()
{
    std::vector<Part> parts;
    const QTransform mirror(-1, 0, 0, 1, kWidth, 0);
    const auto twice = [&](void (*left)(std::vector<Part>&)) {
        std::vector<Part> half;
        left(half);
        for (const Part& p : half)
            parts.push_back(p);
        for (const Part& p : half)
            parts.push_back({mirror.map(p.path), p.ink, p.stroke});
    };
    twice(LeftWing);
    Tail(parts);
    twice(LeftLeg);
    Body(parts);
    Head(parts);
    Crown(parts, {94, 31});
    // The eagle stands in the middle of its picture, top to bottom.
    QRectF drawn;
    for (const Part& part : parts)
        drawn |= part.path.boundingRect();
    const QTransform centre =
        QTransform::fromTranslate(0, std::round((kHeight - drawn.bottom() - drawn.top()) / 2));
    for (Part& part : parts)
        part.path = centre.map(part.path);

    QString svg =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\" "
            "width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">\n"
            "<title>orzel</title>\n")
            .arg(Num(kWidth), Num(kHeight));
    for (const Part& part : parts)
        svg += PartElement(part);
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

}  // namespace pictures
