#pragma once

#include <QIcon>
#include <QImage>
#include <QList>
#include <array>
#include <functional>
#include <memory>

namespace Nerlo {

// The status item's picture, painted at a size only when a tray asks for that size, and kept once painted:
// with no tray nothing is painted at all, and an XEmbed tray paints the one size it shows. Copies share what
// is painted. Main thread only.
class TrayPicture {
public:
    // The sizes tray hosts ask for, in logical pixels; each is painted for its size, none scaled.
    static constexpr std::array<int, 5> sides{16, 22, 24, 32, 48};
    // Paints the picture `logicalSide` × `logicalSide` logical pixels large at `devicePixelRatio`.
    using Painter = std::function<QImage(int logicalSide, qreal devicePixelRatio)>;

    // No picture: a tray shows none.
    TrayPicture() = default;
    TrayPicture(Painter painter, qreal devicePixelRatio);

    bool isNull() const { return !m_shared; }
    qreal devicePixelRatio() const;
    // The picture at `logicalSide`, painted on the first call.
    QImage image(int logicalSide) const;
    // The picture at each of `sides`, in that order.
    QList<QImage> images() const;
    // The sides painted so far.
    QList<int> paintedSides() const;
    // An icon that paints a side when it is asked for one; a size other than `sides` at the picture's own
    // ratio gets what an icon of the pictures at all of `sides` gives.
    QIcon icon() const;

    // Whether `newer` paints what this picture has painted so far, pixel for pixel, at the same ratio. If so
    // this picture, and every copy of it, paints the sides still to come as `newer` does, and whoever shows it
    // need not be told of `newer`: what a tray read stays true, and what it asks for later is `newer`'s.
    bool takeOverIfSame(const TrayPicture& newer);

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

} // namespace Nerlo
