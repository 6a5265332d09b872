#pragma once
// The scroll state of the banner panel p1 in the top area of the main window.
// Positions are pixels of the top area (571 x 113 px); the panel is 550 x 950 px and scrolls
// upwards through the area, re-entering from just below its bottom edge.

namespace cs::promo {

struct BannerGeometry {
    static constexpr int kLeft = 12;
    static constexpr int kStartTop = 80;    // top at start-up: only the first lines show
    static constexpr int kWrapTop = -850;   // a top at or above this ends a pass...
    static constexpr int kReenterTop = 120; // ...and the panel re-enters below the area
    static constexpr int kWidth = 550;
    static constexpr int kHeight = 950;
    static constexpr int kTickMs = 30;
};

// Running: moves one pixel a tick. Paused: the pointer went over a button or the picture riding
// in the text, so that it holds still and can be clicked. Gone: hidden for the rest of the run.
class BannerScroll {
public:
    int top() const { return top_; }
    bool running() const { return running_; }
    bool visible() const { return visible_; }

    // One timer tick: up one pixel, wrapping to the re-entry place in the same tick.
    void Tick();
    // The pointer moved over a riding button or the picture: the timer stops.
    void PointerOverRider();
    // The pointer moved over the text: the timer runs again (unless the banner is gone).
    void PointerOverText();
    // The user started working: the banner disappears and stops; nothing brings it back.
    void Hide();

private:
    int top_ = BannerGeometry::kStartTop;
    bool running_ = true;
    bool visible_ = true;
};

} // namespace cs::promo
