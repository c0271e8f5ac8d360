// UIText: a line or block of text in the UI.
#pragma once

#include <string>
#include <vector>

#include "engine/ui_graphic.hpp"

namespace engine {

/// Horizontal placement of text within its rectangle.
enum class TextAlign { Left, Center, Right };

/// What happens to text wider than its rectangle: broken into lines, or kept on one line at a smaller size.
enum class TextFit { Wrap, Shrink };

/// Text drawn in its object's RectTransform (or centred on its position without one).
class UIText : public UIGraphic {
  public:
    UIText() { setRaycastTarget(false); }
    /// The text.
    [[nodiscard]] const std::string& text() const { return text_; }
    /// Sets the text.
    void setText(std::string text) { text_ = std::move(text); }
    /// Font size in canvas units.
    [[nodiscard]] float fontSize() const { return fontSize_; }
    /// Sets the font size.
    void setFontSize(float size) { fontSize_ = size; }
    /// Alignment.
    [[nodiscard]] TextAlign alignment() const { return alignment_; }
    /// Sets the alignment.
    void setAlignment(TextAlign align) { alignment_ = align; }
    /// Bold face.
    [[nodiscard]] bool bold() const { return bold_; }
    /// Sets the bold face.
    void setBold(bool bold) { bold_ = bold; }
    /// How text wider than its rectangle is fitted.
    [[nodiscard]] TextFit fit() const { return fit_; }
    /// Sets how it is fitted.
    void setFit(TextFit fit) { fit_ = fit; }
    /// Texts it will show in turn (a status that switches among a few), made ready where it is first drawn,
    /// so that a switch in play renders nothing new.
    [[nodiscard]] const std::vector<std::string>& foreseen() const { return foreseen_; }
    /// Sets them.
    void setForeseen(std::vector<std::string> texts) { foreseen_ = std::move(texts); }
    /// The smallest scale its own object is tweened to (a counter's pulse): the sizes of type between that
    /// and its rest size are made ready where it is first drawn, so a pulse renders nothing new. 1: none.
    [[nodiscard]] float foreseenScale() const { return foreseenScale_; }
    /// Sets it, at most 1.
    void setForeseenScale(float scale) { foreseenScale_ = scale < 1.f ? scale : 1.f; }

  private:
    std::string text_;
    std::vector<std::string> foreseen_;
    float fontSize_ = 32.f;
    float foreseenScale_ = 1.f;
    TextAlign alignment_ = TextAlign::Center;
    bool bold_ = false;
    TextFit fit_ = TextFit::Wrap;
};

}  // namespace engine
