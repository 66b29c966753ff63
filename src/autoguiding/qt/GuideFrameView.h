#pragma once
// The picture pane of the guiding windows: a bitmap file drawn 1:1 from the
// pane's top-left corner, black where there is none yet, with an optional
// cross of two 1-pixel lines over the star guiding holds.

#include <QFrame>
#include <QImage>
#include <optional>

namespace orvex {

// The cross: its centre in picture pixels and how far each line reaches
// from it.
struct GuideCross {
    QPoint centre;
    int left = 20, right = 20, up = 20, down = 20;
    bool operator==(const GuideCross&) const = default;
};

class GuideFrameView final : public QFrame {
public:
    // A pane of width x height picture pixels (plus the frame lines of
    // `frameStyle`, if any).
    GuideFrameView(int width, int height, int frameStyle, QWidget* parent);

    // Shows the bitmap file `programPath` (a "c:\..." name). A file that
    // cannot be read leaves the earlier picture.
    void LoadPicture(const char* programPath);
    void SetCross(const std::optional<GuideCross>& cross);

    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    std::optional<GuideCross> cross_;
};

}  // namespace orvex
