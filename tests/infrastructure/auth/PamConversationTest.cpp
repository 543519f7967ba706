/*
 * Drives PamConversation through its pam_conv callback as a PAM module would, using a
 * ScriptedPrompter that logs each call and answers according to the text. One conversation calls
 * begin once, answers messages in order across calls, and logs end once it is destroyed. A cancel,
 * an unknown style, an exception or too many messages fail the whole call with PAM_CONV_ERR and
 * hand back no responses. takeTypedAnswer reports, once, whether a try had a typed answer.
 */
#include "infrastructure/auth/PamConversation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "application/ports/OwnerAuthenticationPrompter.h"

namespace quorbit {
namespace {

// Records what the stack asked and answers from a script; a question or note whose text is
// "cancel" is cancelled by the owner, one whose text is "throw" fails inside the dialog.
class ScriptedPrompter : public OwnerAuthenticationPrompter {
public:
    void begin(const std::string& reason) override { log.push_back("begin " + reason); }
    // Logs whether the input would be shown, then throws or cancels according to the prompt; any
    // other prompt gets "answer to " followed by the prompt.
    std::optional<SecretBytes> answer(const std::string& prompt, bool echoInput) override {
        log.push_back((echoInput ? "ask shown " : "ask hidden ") + prompt);
        failIfAsked(prompt);
        if (prompt == "cancel") return std::nullopt;
        return SecretBytes::fromText("answer to " + prompt);
    }
    // Returning false reports that the owner cancelled on a note, which fails the call just as a
    // cancelled question does.
    bool inform(const std::string& message, bool isError) override {
        log.push_back((isError ? "error " : "info ") + message);
        failIfAsked(message);
        return message != "cancel";
    }
    void answerRefused() override { log.push_back("refused"); }
    void end() override { log.push_back("end"); }

    std::vector<std::string> log;

private:
    // Throws std::runtime_error on "throw", so the tests can see an exception raised inside the
    // dialog.
    static void failIfAsked(const std::string& text) {
        if (text == "throw") throw std::runtime_error("dialog went away");
    }
};

// One call of the conversation function as a PAM module makes it.
struct Exchange {
    // The status the conversation function returned.
    int status = PAM_SUCCESS;
    // One entry per message, nullopt where the response carried no text.
    std::vector<std::optional<std::string>> answers;
    // Whether a response array came back at all, so that a failed call can be checked to hand out
    // nothing.
    bool answersHandedOut = false;
};

// Calls conv with pointers to the messages and the conversation's appdata_ptr, then copies each
// response text. Under the PAM convention the caller owns the responses, so every resp and the
// array itself are released with std::free.
Exchange converse(const PamConversation& conversation, const std::vector<pam_message>& messages) {
    std::vector<const pam_message*> pointers;
    for (const pam_message& message : messages) pointers.push_back(&message);
    pam_response* responses = nullptr;
    const pam_conv* conv = conversation.conversation();
    Exchange exchange;
    // The count is cast because the conv callback takes the number of messages as an int.
    exchange.status = conv->conv(static_cast<int>(pointers.size()), pointers.data(), &responses, conv->appdata_ptr);
    exchange.answersHandedOut = responses != nullptr;
    if (responses == nullptr) return exchange;
    for (std::size_t i = 0; i < messages.size(); ++i) {
        exchange.answers.push_back(responses[i].resp ? std::optional<std::string>(responses[i].resp) : std::nullopt);
        std::free(responses[i].resp);
    }
    std::free(responses);
    return exchange;
}

// Builds a pam_message from a style and a text, in its field order.
pam_message message(int style, const char* text) { return pam_message{style, text}; }

TEST(PamConversation, AnswersEveryMessageOfOneCallInOrderInsideOneDialog) {
    ScriptedPrompter prompter;
    {
        const PamConversation conversation(prompter, "unlock the vault");
        const Exchange first =
            converse(conversation, {message(PAM_TEXT_INFO, "Hello"), message(PAM_PROMPT_ECHO_OFF, "Password:"),
                                    message(PAM_PROMPT_ECHO_ON, "Code:"), message(PAM_ERROR_MSG, "Try again")});
        EXPECT_EQ(first.status, PAM_SUCCESS);
        EXPECT_EQ(first.answers, (std::vector<std::optional<std::string>>{
                                     std::nullopt, "answer to Password:", "answer to Code:", std::nullopt}));
        // A second call on the same conversation answers without a second begin, as the log below
        // confirms.
        EXPECT_EQ(converse(conversation, {message(PAM_PROMPT_ECHO_OFF, "Again:")}).status, PAM_SUCCESS);
    }
    EXPECT_EQ(prompter.log, (std::vector<std::string>{"begin unlock the vault", "info Hello",
                                                      "ask hidden Password:", "ask shown Code:", "error Try again",
                                                      "ask hidden Again:", "end"}));
}

// Linux-PAM's own words for the account password ("Password: ", or their translation into the
// session's language) are left to the dialog, which asks in the interface language; other
// questions reach it as the stack wrote them.
TEST(PamConversation, LeavesTheStacksOwnPasswordQuestionToTheDialogsWords) {
    ScriptedPrompter prompter;
    const PamConversation conversation(prompter, "reason");
    // "Password: " asked with echo on is not treated as the stack's password question, so its text
    // is passed on, as is "PIN: ".
    converse(conversation, {message(PAM_PROMPT_ECHO_OFF, "Password: "), message(PAM_PROMPT_ECHO_OFF, "PIN: "),
                            message(PAM_PROMPT_ECHO_ON, "Password: ")});
    EXPECT_EQ(prompter.log,
              (std::vector<std::string>{"begin reason", "ask hidden ", "ask hidden PIN: ", "ask shown Password: "}));
}

// A failed call hands no answers to the stack: those already made are wiped and freed.
TEST(PamConversation, CancellingAnUnknownStyleOrAnExceptionFailsTheWholeCall) {
    // In each case a password question is answered first and the second message fails, so an
    // answer already made exists when the call fails.
    const struct {
        const char* name;
        pam_message last;
    } cases[] = {
        {"question cancelled", message(PAM_PROMPT_ECHO_OFF, "cancel")},
        {"note cancelled", message(PAM_TEXT_INFO, "cancel")},
        {"unknown style", message(PAM_PROMPT_ECHO_OFF + 100, "Binary:")},
        {"exception while asking", message(PAM_PROMPT_ECHO_ON, "throw")},
        {"exception while informing", message(PAM_ERROR_MSG, "throw")},
    };
    for (const auto& c : cases) {
        ScriptedPrompter prompter;
        const PamConversation conversation(prompter, "reason");
        const Exchange exchange = converse(conversation, {message(PAM_PROMPT_ECHO_OFF, "Password:"), c.last});
        EXPECT_EQ(exchange.status, PAM_CONV_ERR) << c.name;
        EXPECT_FALSE(exchange.answersHandedOut) << c.name;
    }
}

// A refused try is tried again only when the owner typed an answer in it and never cancelled.
TEST(PamConversation, TellsWhetherATryHadATypedAnswer) {
    ScriptedPrompter prompter;
    PamConversation conversation(prompter, "reason");
    EXPECT_FALSE(conversation.takeTypedAnswer()) << "nothing asked yet";
    converse(conversation, {message(PAM_TEXT_INFO, "Touch the sensor")});
    EXPECT_FALSE(conversation.takeTypedAnswer()) << "a note is no answer";
    // An answered password question counts as typed.
    converse(conversation, {message(PAM_PROMPT_ECHO_OFF, "Password:")});
    EXPECT_TRUE(conversation.takeTypedAnswer());
    EXPECT_FALSE(conversation.takeTypedAnswer()) << "taken by the previous call";
    // The first question is answered but the second is cancelled, so the whole try does not count
    // as typed.
    converse(conversation, {message(PAM_PROMPT_ECHO_OFF, "Password:"), message(PAM_PROMPT_ECHO_ON, "cancel")});
    EXPECT_FALSE(conversation.takeTypedAnswer()) << "cancelled";
}

TEST(PamConversation, RefusesMoreMessagesThanPamAllowsInOneCall) {
    ScriptedPrompter prompter;
    const PamConversation conversation(prompter, "reason");
    // One message over PAM_MAX_NUM_MSG fails before the prompter is touched, so the log stays
    // empty, without even a begin.
    EXPECT_EQ(converse(conversation, std::vector<pam_message>(PAM_MAX_NUM_MSG + 1, message(PAM_TEXT_INFO, "x"))).status,
              PAM_CONV_ERR);
    EXPECT_TRUE(prompter.log.empty());
    // Exactly PAM_MAX_NUM_MSG messages are still accepted.
    EXPECT_EQ(converse(conversation, std::vector<pam_message>(PAM_MAX_NUM_MSG, message(PAM_TEXT_INFO, "x"))).status,
              PAM_SUCCESS);
    // A call with no messages is refused as well.
    EXPECT_EQ(converse(conversation, {}).status, PAM_CONV_ERR);
}

}  // namespace
}  // namespace quorbit
