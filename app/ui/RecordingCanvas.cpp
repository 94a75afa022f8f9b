#include "app/ui/RecordingCanvas.h"

#include <cstdio>
#include <sstream>

#include "engine/core/Utf.h"

namespace varlune::ui {

namespace {

std::string Colour(ColorRef c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", RedOf(c), GreenOf(c), BlueOf(c));
    return text;
}

std::string Font(const FontSpec& f) {
    std::ostringstream os;
    os << Utf16ToUtf8(f.Family) << ' ' << f.Height << '/' << f.Weight;
    if (f.Owner != nullptr) {
        os << " owned";
    }
    return os.str();
}

std::string Rect(const PixelRect& r) {
    std::ostringstream os;
    os << '{' << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << '}';
    return os.str();
}

std::string Rect(const RectF& r) {
    std::ostringstream os;
    os << '{' << r.X << ", " << r.Y << ", " << r.Width << " x " << r.Height << '}';
    return os.str();
}

std::string Line(const Stroke& s) {
    return Colour(s.Colour) + (s.Dashed ? " dashed pen " : " pen ") + std::to_string(s.Width);
}

std::string Style(const ShapeStyle& s) {
    std::string text = "fill " + (s.Fill ? Colour(*s.Fill) : std::string("none"));
    text += ", outline " + (s.Outline ? Line(*s.Outline) : std::string("none"));
    return text;
}

std::string Points(const std::vector<PointF>& points) {
    std::ostringstream os;
    os << '[';
    for (std::size_t i = 0; i < points.size(); ++i) {
        os << (i == 0 ? "" : " ") << '(' << points[i].X << ", " << points[i].Y << ')';
    }
    os << ']';
    return os.str();
}

struct Printer {
    std::string operator()(const TextCall& c) const {
        return "Text { " + Font(c.Font) + ", \"" + Utf16ToUtf8(c.Text) + "\", " +
               std::to_string(c.X) + ", " + std::to_string(c.BaselineY) + ", " + Colour(c.Colour) +
               " }";
    }
    std::string operator()(const FillRectCall& c) const {
        return "FillRect { " + Rect(c.Rect) + ", " + Colour(c.Colour) + " }";
    }
    std::string operator()(const FrameRectCall& c) const {
        return "FrameRect { " + Rect(c.Rect) + ", " + Colour(c.Colour) + ", " +
               std::to_string(c.Thickness) + " }";
    }
    std::string operator()(const RoundedRectCall& c) const {
        std::ostringstream os;
        os << "RoundedRect { " << Rect(c.Bounds) << ", radius " << c.Radius << ", "
           << Style(c.Style) << " }";
        return os.str();
    }
    std::string operator()(const EllipseCall& c) const {
        return "Ellipse { " + Rect(c.Bounds) + ", " + Style(c.Style) + " }";
    }
    std::string operator()(const PolygonCall& c) const {
        return "Polygon { " + Points(c.Points) + ", " + Style(c.Style) + " }";
    }
    std::string operator()(const LinesCall& c) const {
        return "Lines { " + Points(c.Points) + ", " + Line(c.Line) + " }";
    }
    std::string operator()(const PushClipCall& c) const {
        return "PushClip { " + Rect(c.Rect) + " }";
    }
    std::string operator()(const PopClipCall&) const { return "PopClip"; }
};

}  // namespace

std::string ToString(const DrawCall& call) {
    return std::visit(Printer{}, call);
}

std::ostream& operator<<(std::ostream& os, const DrawCall& call) {
    return os << ToString(call);
}

void RecordingCanvas::DrawTextAt(const FontSpec& font, std::u16string_view text, int x,
                                 int baselineY, ColorRef colour) {
    calls_.emplace_back(TextCall{font, std::u16string(text), x, baselineY, colour});
}

void RecordingCanvas::FillRect(const PixelRect& rect, ColorRef colour) {
    calls_.emplace_back(FillRectCall{rect, colour});
}

void RecordingCanvas::FrameRect(const PixelRect& rect, ColorRef colour, int thickness) {
    calls_.emplace_back(FrameRectCall{rect, colour, thickness});
}

void RecordingCanvas::DrawRoundedRect(const RectF& bounds, float radius, const ShapeStyle& style) {
    calls_.emplace_back(RoundedRectCall{bounds, radius, style});
}

void RecordingCanvas::DrawEllipse(const RectF& bounds, const ShapeStyle& style) {
    calls_.emplace_back(EllipseCall{bounds, style});
}

void RecordingCanvas::DrawPolygon(std::span<const PointF> points, const ShapeStyle& style) {
    calls_.emplace_back(PolygonCall{{points.begin(), points.end()}, style});
}

void RecordingCanvas::DrawLines(std::span<const PointF> points, const Stroke& stroke) {
    calls_.emplace_back(LinesCall{{points.begin(), points.end()}, stroke});
}

void RecordingCanvas::PushClip(const PixelRect& rect) {
    calls_.emplace_back(PushClipCall{rect});
}

void RecordingCanvas::PopClip() {
    calls_.emplace_back(PopClipCall{});
}

}  // namespace varlune::ui
