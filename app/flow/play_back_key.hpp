// CPlayBackKey: the back key (or the pause key) during play pauses, and on the pause message resumes.
#pragma once

#include "engine/component.hpp"

/// Lives on the play field's object, so it hears the back key only while a level is on screen.
class CPlayBackKey : public engine::Component {
  public:
    void update() override;
};
