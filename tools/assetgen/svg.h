#pragma once

#include <cstdint>
#include <string>

// A picture written as SVG text, one shape a line, numbers in a fixed format so the same
// calls give the same bytes.
namespace assetgen {

struct Rgb {
    int r = 0, g = 0, b = 0;
    std::string Hex() const;
    Rgb Mix(const Rgb& other, double amount) const;  // amount 0 keeps this, 1 gives other
};

Rgb ParseHex(const std::string& hex);  // "#rrggbb"

class Svg {
public:
    Svg(int width, int height);

    // Every shape takes a fill ("none" for none) and draws the house outline unless told not.
    void Rect(double x, double y, double w, double h, const std::string& fill, double radius = 0,
              bool outline = true);
    void Circle(double cx, double cy, double r, const std::string& fill, bool outline = true);
    void Ellipse(double cx, double cy, double rx, double ry, const std::string& fill,
                 bool outline = true);
    void Path(const std::string& d, const std::string& fill, bool outline = true);
    void Line(double x1, double y1, double x2, double y2, const std::string& stroke, double width);
    // A path drawn as a line of `width` (a river, a winding road), not filled.
    void Trail(const std::string& d, const std::string& stroke, double width);
    std::string Text() const;

    // Drawn to fill whatever box shows it, stretched, instead of fitted inside it.
    bool stretches = false;

    static constexpr const char* kInk = "#1b1b1b";

private:
    std::string Style(const std::string& fill, bool outline) const;
    std::string body_;
    int width_, height_;
};

std::string Num(double value);

}  // namespace assetgen
