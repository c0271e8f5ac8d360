// CDialog<T>: the base of every dialog: slides on and off, darkens the screen behind it, and lets only the
// first button press of an opening act.
#pragma once

#include "app/dialogs/dialog_back.hpp"
#include "engine/game_object.hpp"
#include "engine/lazy_singleton.hpp"
#include "engine/math.hpp"
#include "engine/ui_image.hpp"
#include "engine/world.hpp"
#include "events/event_log.hpp"
#include "panels/slide.hpp"

/// T is the concrete dialog. The caller activates the dialog's object before ScrollOn. The start, active and
/// finish vectors are world positions for the placement at the start of a slide and local positions for the
/// slide itself; the defaults are in play-field units, and a scene on the UI canvas sets its own.
template <class T>
class CDialog : public engine::CLazySingleton<T>, public CDialogBack {
  public:
    // ---- Scene settings -----------------------------------------------------------------------------------
    engine::UIImage* image = nullptr;         ///< the shadow behind the dialog
    engine::Vec2 rVectorStart{-14.0f, 0.0f};  ///< placed here before sliding on (to the left)
    engine::Vec2 rVectorActive{0.0f, 0.0f};   ///< rests here while open
    engine::Vec2 rVectorFinish{14.0f, 0.0f};  ///< slides off to here (to the right)
    bool bResponce = false;                   ///< set by the first button press of an opening
    float fShadow = 0.3f;                     ///< shadow alpha while open

    // ---- Sliding ------------------------------------------------------------------------------------------
    /// Clears the latch, darkens the shadow over fSpeed at once, and after fDelay moves the dialog to its
    /// resting place over fSpeed; with bPause the game clock stops when it lands.
    virtual void ScrollOn(float fDelay, float fSpeed, bool bPause) {
        bResponce = false;
        engine::GameObject& object = this->gameObject();
        CEventLog::Emit("dialog_opened", {{"dialog", object.name()}});
        engine::World* world = &object.world();
        slide_.Start(object, rVectorStart, rVectorActive, fSpeed, fDelay, engine::Ease::OutBack)
            .onComplete([world, bPause] {
                if (bPause) world->clock().setTimeScale(0.0f);
            });
        FadeShadow(0.0f, fShadow, fSpeed, engine::Ease::OutExpo);
    }
    /// Restarts the game clock first with bPause, lightens the shadow and moves the dialog out over fSpeed,
    /// then stops its sequences (a count still running) and hides it. An opening still on its way is
    /// cancelled, its pause included.
    virtual void ScrollOff(float fSpeed, bool bPause) {
        engine::GameObject& object = this->gameObject();
        CEventLog::Emit("dialog_closed", {{"dialog", object.name()}});
        slide_.Start(object, rVectorActive, rVectorFinish, fSpeed, 0.0f, engine::Ease::InBack)
            .onComplete([this] {
                this->stopAllSequences();
                this->gameObject().setActive(false);
            });
        // A paused dialog always leaves at normal speed.
        if (bPause) object.world().clock().setTimeScale(1.0f);
        FadeShadow(fShadow, 0.0f, fSpeed, engine::Ease::InExpo);
    }

    /// The back key: the close control's answer, once per opening (every dialog has a "ButtonClose").
    bool CloseByBack() override {
        if (bResponce || !this->gameObject().activeInHierarchy()) return false;
        this->gameObject().sendMessage("ButtonClose");
        return bResponce;
    }

    // ---- Engine callbacks ---------------------------------------------------------------------------------
    /// Hidden from the first frame, after the lazy lookup has found it while still active.
    void awake() override {
        (void)T::Instance();
        this->gameObject().setActive(false);
    }

  protected:
    /// The latch of every button handler: true (and the latch set) for the first press of an opening.
    bool Respond() {
        if (bResponce) return false;
        bResponce = true;
        return true;
    }
    /// The button pattern: the first press of an opening runs the action, then the dialog slides out.
    template <class Action>
    void Answer(Action action) {
        if (!Respond()) return;
        action();
        ScrollOff(0.3f, false);
    }

  private:
    void FadeShadow(float fFrom, float fTo, float fSpeed, engine::Ease ease) {
        engine::UIImage* shadow = image;
        if (shadow != nullptr) shadow->setColor({0.0f, 0.0f, 0.0f, fFrom});
        slide_.Attach(this->gameObject()
                          .world()
                          .tweens()
                          .value(this->gameObject(), fFrom, fTo, fSpeed)
                          .ease(ease)
                          .onUpdate([shadow](float fAlpha) {
                              if (shadow != nullptr) shadow->setColor({0.0f, 0.0f, 0.0f, fAlpha});
                          }));
    }

    CSlide slide_;
};
