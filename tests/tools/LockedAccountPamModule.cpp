// A PAM module that behaves like a lockout module before the password is asked (pam_faillock's
// preauth on a locked account): it tells the user two things and fails, so that the stack ends
// the prompt by itself. pam_faillock counts failures in /var/run and cannot run under
// pam_wrapper, which is why the tests use this stand-in.
#include <security/pam_appl.h>
#include <security/pam_modules.h>

#include <cstdlib>

namespace {

void say(pam_handle_t* handle, int style, const char* text) {
    const void* item = nullptr;
    if (pam_get_item(handle, PAM_CONV, &item) != PAM_SUCCESS || item == nullptr) return;
    const auto* conversation = static_cast<const pam_conv*>(item);
    const pam_message message{style, text};
    const pam_message* messages[] = {&message};
    pam_response* responses = nullptr;
    conversation->conv(1, messages, &responses, conversation->appdata_ptr);
    if (responses != nullptr) {
        std::free(responses[0].resp);
        std::free(responses);
    }
}

}  // namespace

extern "C" {

PAM_EXTERN int pam_sm_authenticate(pam_handle_t* handle, int, int, const char**) {
    say(handle, PAM_ERROR_MSG, "The account is locked due to 3 failed logins.");
    say(handle, PAM_TEXT_INFO, "(2 minutes left to unlock)");
    return PAM_AUTH_ERR;
}

PAM_EXTERN int pam_sm_setcred(pam_handle_t*, int, int, const char**) { return PAM_SUCCESS; }

}  // extern "C"
