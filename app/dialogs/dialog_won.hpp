// CDialogWon and CDialogHiScore: after a won level: the count-up, the stars, retry and next.
#pragma once

#include "app/dialogs/dialog_result.hpp"
#include "engine/message_table.hpp"

/// A level won without beating its stored best score.
class CDialogWon : public CDialogResult<CDialogWon> {
  public:
    /// Sends "MessageRetry" and closes.
    void ButtonRetry();
    /// Sends "MessageNext" and closes.
    void ButtonNext();
    /// Closes.
    void ButtonClose();

    static constexpr engine::MessageHandler<CDialogWon> kMessages[] = {
        {"ButtonRetry", &CDialogWon::ButtonRetry},
        {"ButtonNext", &CDialogWon::ButtonNext},
        {"ButtonClose", &CDialogWon::ButtonClose}};
    ENGINE_MESSAGES(kMessages)
};

/// A level won with a new best score: the same behaviour, its own look and words.
class CDialogHiScore : public CDialogResult<CDialogHiScore> {
  public:
    /// Sends "MessageRetry" and closes.
    void ButtonRetry();
    /// Sends "MessageNext" and closes.
    void ButtonNext();
    /// Closes.
    void ButtonClose();

    static constexpr engine::MessageHandler<CDialogHiScore> kMessages[] = {
        {"ButtonRetry", &CDialogHiScore::ButtonRetry},
        {"ButtonNext", &CDialogHiScore::ButtonNext},
        {"ButtonClose", &CDialogHiScore::ButtonClose}};
    ENGINE_MESSAGES(kMessages)
};
