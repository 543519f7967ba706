/*
 * Gives each registration error its fallback English text, tells the lasting cases from those of
 * one attempt, and compares two errors by their case plus only the fields that case fills in.
 */
#include "application/ports/GlobalHotKeyRegistrationError.h"

namespace quorbit {

const char* GlobalHotKeyRegistrationError::what() const noexcept {
    switch (case_) {
    case Case::registrationFailed: return "The global shortcut could not be registered";
    case Case::duplicateShortcut: return "The two global shortcuts are the same";
    case Case::unavailable: return "Global shortcuts are not available in this session";
    case Case::refused: return "The desktop refused to bind the global shortcuts";
    case Case::unanswered: return "The desktop did not answer the request to bind the global shortcuts";
    case Case::noKeys: return "The desktop bound a global shortcut without keys";
    }
    // Reached only when case_ holds a value outside the enumerators; it repeats the
    // registrationFailed text.
    return "The global shortcut could not be registered";
}

bool GlobalHotKeyRegistrationError::isLasting() const noexcept {
    // registrationFailed and duplicateShortcut are the only cases left out, since they concern one
    // registration attempt.
    return case_ == Case::unavailable || case_ == Case::refused || case_ == Case::unanswered || case_ == Case::noKeys;
}

bool GlobalHotKeyRegistrationError::operator==(const GlobalHotKeyRegistrationError& other) const noexcept {
    if (case_ != other.case_) return false;
    switch (case_) {
    case Case::registrationFailed: return action_ == other.action_ && status_ == other.status_;
    case Case::refused: return status_ == other.status_;
    case Case::noKeys: return action_ == other.action_;
    // duplicateShortcut, unavailable and unanswered carry no data of their own, so the same case
    // is enough.
    default: return true;
    }
}

}  // namespace quorbit
