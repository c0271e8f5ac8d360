// CGDPR: the consent scene's controller; asks players whose language calls for it, once, and stores the
// answer under "GDPR".
#pragma once

#include <string_view>

#include "engine/component.hpp"
#include "engine/message_table.hpp"

namespace engine {
class UIText;
}

namespace App {

/// At creation it shows the product name and either moves on to "Splash" at once (a language that is not
/// asked, or an answer already stored) or waits for yes or no.
class CGDPR : public engine::Component {
  public:
    /// The plain (unprefixed) preferences key of the answer.
    static constexpr std::string_view KEY = "GDPR";
    static constexpr std::string_view ANSWER_YES = "Yes";
    static constexpr std::string_view ANSWER_NO = "No";
    /// The scene loaded next.
    static constexpr std::string_view NEXT_SCENE = "Splash";

    /// The product name's text, set in the scene.
    engine::UIText* _textAppName = nullptr;

    /// Yes button: stores "Yes", saves the store, and moves on.
    void OnClickYes();
    /// No button: stores "No", saves the store, and moves on.
    void OnClickNo();
    /// True when the screen waits for the player (creation did not move on).
    [[nodiscard]] bool IsAsking() const { return asking_; }

    /// True when the store holds an answer ("Yes" or "No"; anything else is no answer).
    [[nodiscard]] static bool HasAnswer(std::string_view szStored);

    /// At creation: the product name, then move on or wait.
    void awake() override;

    static constexpr engine::MessageHandler<CGDPR> kMessages[] = {{"OnClickYes", &CGDPR::OnClickYes},
                                                                  {"OnClickNo", &CGDPR::OnClickNo}};
    ENGINE_MESSAGES(kMessages)

  private:
    void Answer(std::string_view szAnswer);
    void LoadNextSceen();

    bool asking_ = false;
};

}  // namespace App
