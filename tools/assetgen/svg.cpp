/*
 * Builds an SVG picture by appending one element of text per drawing call to a shared body, which
 * Text wraps in the root element. Call order is paint order, so later shapes cover earlier ones.
 * Coordinates pass through Num and closed shapes take their fill and outline from Style, while
 * colours are computed as Rgb and handed over as strings.
 */
#include "tools/assetgen/svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace assetgen {

// Rounds halves away from zero before printing, so 2.25 becomes 22.5, then 23, and prints as 2.3;
// a whole 3.0 is cut to 3.
std::string Num(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", std::round(value * 10) / 10);
    std::string out = text;
    if (out.size() > 2 && out.ends_with(".0")) out.resize(out.size() - 2);
    // A tiny negative such as -0.04 rounds to negative zero, which would otherwise print with its
    // sign.
    if (out == "-0") out = "0";
    return out;
}

// Clamping keeps each channel to two digits, so the seven characters and the terminator exactly
// fill the buffer.
std::string Rgb::Hex() const {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", std::clamp(r, 0, 255), std::clamp(g, 0, 255),
                  std::clamp(b, 0, 255));
    return text;
}

// An amount outside 0 to 1 runs past either colour; Hex clamps the result.
Rgb Rgb::Mix(const Rgb& other, double amount) const {
    auto mix = [amount](int from, int to) {
        return static_cast<int>(std::lround(from + (to - from) * amount));
    };
    return {mix(r, other.r), mix(g, other.g), mix(b, other.b)};
}

Rgb ParseHex(const std::string& hex) {
    unsigned value = 0;
    // Text of another length or without the # leaves value at 0, which gives black.
    if (hex.size() == 7 && hex[0] == '#') std::sscanf(hex.c_str() + 1, "%6x", &value);
    return {static_cast<int>(value >> 16 & 255), static_cast<int>(value >> 8 & 255),
            static_cast<int>(value & 255)};
}

Svg::Svg(int width, int height) : width_(width), height_(height) {}

std::string Svg::Style(const std::string& fill, bool outline) const {
    std::string style = " fill=\"" + fill + "\"";
    if (outline) style += std::string(" stroke=\"") + kInk + "\" stroke-width=\"2\"";
    return style;
}

void Svg::Rect(double x, double y, double w, double h, const std::string& fill, double radius,
               bool outline) {
    body_ += "<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(w) + "\" height=\"" +
             Num(h) + "\"" + (radius > 0 ? " rx=\"" + Num(radius) + "\"" : "") +
             Style(fill, outline) + "/>\n";
}

void Svg::Circle(double cx, double cy, double r, const std::string& fill, bool outline) {
    body_ += "<circle cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" r=\"" + Num(r) + "\"" +
             Style(fill, outline) + "/>\n";
}

void Svg::Ellipse(double cx, double cy, double rx, double ry, const std::string& fill,
                  bool outline) {
    body_ += "<ellipse cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" rx=\"" + Num(rx) + "\" ry=\"" +
             Num(ry) + "\"" + Style(fill, outline) + "/>\n";
}

// The path data goes in unchanged, so callers format its numbers themselves.
void Svg::Path(const std::string& d, const std::string& fill, bool outline) {
    body_ += "<path d=\"" + d + "\"" + Style(fill, outline) + "/>\n";
}

void Svg::Line(double x1, double y1, double x2, double y2, const std::string& stroke,
               double width) {
    body_ += "<line x1=\"" + Num(x1) + "\" y1=\"" + Num(y1) + "\" x2=\"" + Num(x2) + "\" y2=\"" +
             Num(y2) + "\" stroke=\"" + stroke + "\" stroke-width=\"" + Num(width) +
             "\" stroke-linecap=\"round\"/>\n";
}

void Svg::Trail(const std::string& d, const std::string& stroke, double width) {
    // SVG fills a path black by default, hence the explicit none.
    body_ += "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + stroke + "\" stroke-width=\"" +
             Num(width) + "\" stroke-linecap=\"round\"/>\n";
}

// Reads stretches only here, so it can be set after drawing; the line join on the root is
// inherited by the shapes.
std::string Svg::Text() const {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(width_) +
           " " + std::to_string(height_) + "\" width=\"" + std::to_string(width_) + "\" height=\"" +
           std::to_string(height_) + "\"" + (stretches ? " preserveAspectRatio=\"none\"" : "") +
           " stroke-linejoin=\"round\">\n" + body_ + "</svg>\n";
}

}  // namespace assetgen
