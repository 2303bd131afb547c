#pragma once

#include "app/interface/widgets/EscClosableWindow.h"

namespace Nerlo::Gallery {

// Every control of the interface kit in its states, for a reviewer's eyes and for the accessibility walk.
class GalleryWindow : public EscClosableWindow {
    Q_OBJECT

public:
    explicit GalleryWindow(QWidget* parent = nullptr);
};

} // namespace Nerlo::Gallery
