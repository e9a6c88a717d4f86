#pragma once
// The windows' logic places everything in designed pixels, those of a 96-DPI screen; a screen at
// another DPI shows each designed pixel as DPI / 96 device pixels. The arithmetic between the two,
// free of GDI so it can be checked anywhere.

// A rectangle by its edges: scaling edges, not sizes, keeps neighbours that share an edge
// touching at every scale.
struct TPixelEdges {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;

    bool operator==(const TPixelEdges&) const = default;
};

class TDpiScale {
public:
    static constexpr int DesignDpi = 96;

    TDpiScale() = default;
    // A DPI that is not positive (a failed query) counts as the designed one.
    explicit TDpiScale(int dpi);

    int Dpi() const { return FDpi; }
    bool operator==(const TDpiScale&) const = default;

    // The device coordinate of a designed one, rounded to the nearest with halves up. Lengths
    // from 0 (sides, font heights) scale the same way.
    int ToDevice(int designed) const;
    // The designed coordinate whose device pixels hold the device pixel: the largest d with
    // ToDevice(d) <= device. A device point then lies in the device form of a designed rectangle
    // exactly when its designed form lies in the rectangle, so hit tests agree with what is drawn.
    int ToDesigned(int device) const;
    TPixelEdges ToDevice(const TPixelEdges& designed) const;
    TPixelEdges ToDesigned(const TPixelEdges& device) const;

private:
    int FDpi = DesignDpi;
};
