/*
 * Records each drawing call of the canvas as a value in calls_, in the order the calls arrive, and
 * turns each record into readable text for test failures. Small helpers render one field type
 * each, and Printer picks the layout for each DrawCall alternative through std::visit.
 * DrawRoundedRect is the only drawing call that can refuse, once FailSmoothShapes has been called.
 * The measurer is only handed back through Measurer; nothing here measures.
 */
#include "app/ui/RecordingCanvas.h"

#include <cstdint>
#include <cstdio>
#include <sstream>

#include "engine/core/Utf.h"

namespace varlune::ui {

namespace {

// Eight bytes hold the '#', six hex digits and the terminating null; each channel prints as two
// upper-case hex digits.
std::string Colour(ColorRef c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", RedOf(c), GreenOf(c), BlueOf(c));
    return text;
}

// Prints family, height/weight and "owned" when Owner is set, but never Owner's value, so the
// output does not depend on where the owner lives.
std::string Font(const FontSpec& f) {
    std::ostringstream os;
    os << Utf16ToUtf8(f.Family) << ' ' << f.Height << '/' << f.Weight;
    if (f.Owner != nullptr) {
        os << " owned";
    }
    return os.str();
}

// Pixel rectangles print their four edges; the RectF overload below prints origin and then size as
// "W x H".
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

// Points print as "(x, y)" pairs separated by single spaces, with nothing before the first.
std::string Points(const std::vector<PointF>& points) {
    std::ostringstream os;
    os << '[';
    for (std::size_t i = 0; i < points.size(); ++i) {
        os << (i == 0 ? "" : " ") << '(' << points[i].X << ", " << points[i].Y << ')';
    }
    os << ']';
    return os.str();
}

// Only PenStyle::Dash adds a word; every other style prints like a solid pen.
std::string Pen(const PixelPen& p) {
    return Colour(p.Colour) + " pen " + std::to_string(p.Width) +
           (p.Style == PenStyle::Dash ? " dashed" : "");
}

// One overload per DrawCall alternative; std::visit needs each alternative handled, so a new call
// type does not compile until it gets an overload here.
struct Printer {
    std::string operator()(const TextCall& c) const {
        return "Text { " + Font(c.Font) + ", \"" + Utf16ToUtf8(c.Text) + "\", " +
               std::to_string(c.X) + ", " + std::to_string(c.BaselineY) + ", " + Colour(c.Colour) +
               " }";
    }
    std::string operator()(const CentredTextCall& c) const {
        // A FontHandle has no readable content, so its pointer value is printed as an integer,
        // which can differ from one run to the next.
        return "CentredText { font " + std::to_string(reinterpret_cast<std::uintptr_t>(c.Font)) +
               ", \"" + Utf16ToUtf8(c.Text) + "\", " + Rect(c.Box) + ", " + Colour(c.Colour) + " }";
    }
    std::string operator()(const FillRectCall& c) const {
        return "FillRect { " + Rect(c.Rect) + ", " + Colour(c.Colour) + " }";
    }
    std::string operator()(const FrameRectCall& c) const {
        return "FrameRect { " + Rect(c.Rect) + ", " + Colour(c.Colour) + ", " +
               std::to_string(c.Thickness) + " }";
    }
    std::string operator()(const PixelRoundedRectCall& c) const {
        return "PixelRoundedRect { " + Rect(c.Rect) + ", ellipse " +
               std::to_string(c.CornerEllipse) + ", fill " +
               (c.Fill ? Colour(*c.Fill) : std::string("none")) + ", " + Pen(c.Pen) + " }";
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
    // The text is copied into an owned string because the view may point into a caller's buffer
    // that is gone before the test reads the record.
    calls_.emplace_back(TextCall{font, std::u16string(text), x, baselineY, colour});
}

void RecordingCanvas::DrawCentredText(FontHandle font, std::u16string_view text,
                                      const PixelRect& box, ColorRef colour) {
    calls_.emplace_back(CentredTextCall{font, std::u16string(text), box, colour});
}

void RecordingCanvas::FillRect(const PixelRect& rect, ColorRef colour) {
    calls_.emplace_back(FillRectCall{rect, colour});
}

void RecordingCanvas::FrameRect(const PixelRect& rect, ColorRef colour, int thickness) {
    calls_.emplace_back(FrameRectCall{rect, colour, thickness});
}

void RecordingCanvas::DrawPixelRoundedRect(const PixelRect& rect, int cornerEllipse,
                                           std::optional<ColorRef> fill, const PixelPen& pen) {
    calls_.emplace_back(PixelRoundedRectCall{rect, cornerEllipse, fill, pen});
}

// After FailSmoothShapes the call is dropped unrecorded and answers false, as a device without
// smooth shapes would.
bool RecordingCanvas::DrawRoundedRect(const RectF& bounds, float radius, const ShapeStyle& style) {
    if (smoothFails_) {
        return false;
    }
    calls_.emplace_back(RoundedRectCall{bounds, radius, style});
    return true;
}

void RecordingCanvas::DrawEllipse(const RectF& bounds, const ShapeStyle& style) {
    calls_.emplace_back(EllipseCall{bounds, style});
}

void RecordingCanvas::DrawPolygon(std::span<const PointF> points, const ShapeStyle& style) {
    // The span does not own its points, so they are copied into the record's vector; DrawLines
    // does the same.
    calls_.emplace_back(PolygonCall{{points.begin(), points.end()}, style});
}

void RecordingCanvas::DrawLines(std::span<const PointF> points, const Stroke& stroke) {
    calls_.emplace_back(LinesCall{{points.begin(), points.end()}, stroke});
}

// Clips are recorded as separate push and pop records; nothing here pairs them.
void RecordingCanvas::PushClip(const PixelRect& rect) {
    calls_.emplace_back(PushClipCall{rect});
}

void RecordingCanvas::PopClip() {
    calls_.emplace_back(PopClipCall{});
}

}  // namespace varlune::ui
