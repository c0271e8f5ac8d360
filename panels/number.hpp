// CNumber<T>: an animated integer on the top panel that counts up with a pulse; CLevel, CScore, CHiScore,
// CBalls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/game_object.hpp"
#include "engine/lazy_singleton.hpp"
#include "engine/sequence.hpp"
#include "engine/ui_text.hpp"
#include "engine/world.hpp"
#include "events/event_log.hpp"

/// T is the concrete display class, which names itself in the event stream with a static `EVENT_NAME`.
template <class T>
class CNumber : public engine::CLazySingleton<T> {
  public:
    // ---- Scene settings -----------------------------------------------------------------------------------
    engine::UIText* text = nullptr;  ///< the label; its object is the one the pulse scales
    float delay = 0.1f;              ///< seconds per count step
    float speed = 0.1f;              ///< fraction of the remaining gap closed per step
    int32_t _number = 0;             ///< target value
    int32_t _init = 0;               ///< value shown

    static constexpr float PULSE_X = 1.15f;  ///< x scale at the squash of a step
    static constexpr float PULSE_Y = 0.85f;  ///< y scale at the squash of a step

    // ---- Properties ---------------------------------------------------------------------------------------
    /// Target value.
    [[nodiscard]] int32_t number() const { return _number; }
    /// A new target restarts the count; counting down shows the target at once.
    void SetNumber(int32_t value) {
        if (value == _number) return;
        _number = value;
        CEventLog::Emit("counter", {{"name", T::EVENT_NAME}, {"value", value}});
        this->stopAllSequences();
        this->startSequence(CoCount());
    }
    /// Value shown.
    [[nodiscard]] int32_t init() const { return _init; }
    /// Shows a value at once with no pulse; a running count finds nothing left to do.
    void SetInit(int32_t value) {
        _number = value;
        _init = value;
        Show(value);
        CEventLog::Emit("counter", {{"name", T::EVENT_NAME}, {"value", value}});
    }

    /// The count sequence: steps of delay seconds, each closing speed of the gap plus one.
    engine::Sequence CoCount() {
        while (_init < _number) {
            // Single precision and truncation toward zero, as the display has always counted.
            const float fGap = static_cast<float>(_number - _init);
            _init = _init + static_cast<int32_t>(speed * fGap) + 1;
            Show(_init);
            Pulse(PULSE_X, PULSE_Y);
            co_await engine::waitSeconds(delay * 0.5f);
            Pulse(1.0f, 1.0f);
            co_await engine::waitSeconds(delay * 0.5f);
        }
        _init = _number;
        Show(_init);
    }

    void start() override {
        // Every size a pulse passes through is ready before the first count.
        if (text != nullptr) text->setForeseenScale(PULSE_Y);
    }

  private:
    void Show(int32_t value) {
        if (text == nullptr) return;
        text->setText(std::to_string(value));
    }
    void Pulse(float fX, float fY) {
        if (text == nullptr) return;
        engine::GameObject& label = text->gameObject();
        engine::TweenSystem& tweens = label.world().tweens();
        tweens.scaleX(label, fX, delay * 0.5f);
        tweens.scaleY(label, fY, delay * 0.5f);
    }
};

/// The level number.
class CLevel : public CNumber<CLevel> {
  public:
    static constexpr std::string_view EVENT_NAME = "level";
};

/// The score of the level being played.
class CScore : public CNumber<CScore> {
  public:
    static constexpr std::string_view EVENT_NAME = "score";
};

/// The stored best score of the level.
class CHiScore : public CNumber<CHiScore> {
  public:
    static constexpr std::string_view EVENT_NAME = "hiscore";
};

/// The spare balls.
class CBalls : public CNumber<CBalls> {
  public:
    static constexpr std::string_view EVENT_NAME = "balls";
};
