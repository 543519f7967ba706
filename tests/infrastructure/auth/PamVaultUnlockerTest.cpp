/*
 * Drives the PAM-based vault unlocker against pam_matrix stacks, with a scripted prompter standing
 * in for the owner. PamMatrixTest writes a per-process password file before each test. The file
 * holds one entry for the running user with the password "correct horse", and PAM_MATRIX_PASSWD is
 * pointed at it. ScriptedPrompter records every callback the unlocker makes and hands back its
 * scripted answers in turn. Tests can then check the outcome together with the shape of the
 * dialog: one begin, the prompts asked, the refusals, the notes shown and one end.
 */
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "application/ports/OwnerAuthenticationPrompter.h"
#include "infrastructure/auth/PamVaultUnlocker.h"

namespace quorbit {
namespace {

// Answers the questions in turn from a script; a missing answer cancels.
class ScriptedPrompter : public OwnerAuthenticationPrompter {
public:
    explicit ScriptedPrompter(std::vector<std::optional<std::string>> typed) : typed_(std::move(typed)) {}

    void begin(const std::string& reason) override { reasons.push_back(reason); }
    // Answers by position: the nth question gets the nth scripted entry. Past the end of the
    // script, or at an empty entry, it returns nullopt, which the CancelledPrompt cases expect to
    // end as Outcome::cancelled.
    std::optional<SecretBytes> answer(const std::string& prompt, bool echoInput) override {
        prompts.push_back(prompt);
        echoed.push_back(echoInput);
        const std::size_t turn = prompts.size() - 1;
        if (turn >= typed_.size() || !typed_[turn]) return std::nullopt;
        return SecretBytes::fromText(*typed_[turn]);
    }
    // Records the note and always returns true, whatever the second argument.
    bool inform(const std::string& message, bool) override {
        informed.push_back(message);
        return true;
    }
    void answerRefused() override { ++refusals; }
    void end() override { ++ends; }

    std::vector<std::string> reasons;
    std::vector<std::string> prompts;
    std::vector<bool> echoed;
    std::vector<std::string> informed;
    int refusals = 0;
    int ends = 0;

private:
    std::vector<std::optional<std::string>> typed_;
};

// Name of the effective user; the password file entry is written for this name.
std::string currentUser() { return getpwuid(geteuid())->pw_name; }

// pam_matrix's password file, "user:password:service", for the user running the test.
class PamMatrixTest : public testing::Test {
protected:
    void SetUp() override {
        // Suffixing the process id keeps test processes running at the same time from sharing, or
        // deleting, each other's folder.
        folder_ = std::filesystem::temp_directory_path() / ("quorbit-pam-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        const auto passdb = folder_ / "passdb";
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before the variable below points at it.
        std::ofstream(passdb) << currentUser() << ":correct horse:quorbit\n";
        setenv("PAM_MATRIX_PASSWD", passdb.c_str(), 1);
    }
    void TearDown() override {
        // Clearing the variable and deleting the folder leaves no password file or stale path for
        // later tests.
        unsetenv("PAM_MATRIX_PASSWD");
        std::filesystem::remove_all(folder_);
    }

private:
    std::filesystem::path folder_;
};

struct UnlockCase {
    const char* name;
    std::vector<std::optional<std::string>> typed;
    UnlockResult::Outcome outcome;
    int refusals;  // each one keeps the prompt open for another question
    // Makes gtest print a case by its name instead of a byte dump in failure messages and test
    // names.
    friend void PrintTo(const UnlockCase& unlockCase, std::ostream* out) { *out << unlockCase.name; }
};

// Combines the password-file fixture with one UnlockCase per instantiation.
class UnlockOutcome : public PamMatrixTest, public testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockOutcome, FollowsTheOwnersAnswersInOneDialog) {
    ScriptedPrompter prompter(GetParam().typed);
    PamVaultUnlocker unlocker(prompter);

    EXPECT_EQ(unlocker.unlock("Unlock Quorbit to show codes").outcome, GetParam().outcome);

    ASSERT_EQ(prompter.reasons, std::vector<std::string>{"Unlock Quorbit to show codes"});
    EXPECT_EQ(prompter.refusals, GetParam().refusals);
    // At most three questions are asked. WrongOnEveryTry scripts four answers yet expects three
    // prompts and two refusals, so its fourth, correct answer is never read.
    EXPECT_EQ(prompter.prompts.size(), std::min(GetParam().typed.size(), std::size_t(3)));
    EXPECT_FALSE(prompter.echoed.front()) << "the password is typed hidden";
    EXPECT_EQ(prompter.ends, 1);
}

// An empty optional makes ScriptedPrompter return nullopt at that turn, which reads as the owner
// cancelling.
const std::optional<std::string> cancel;
using Outcome = UnlockResult::Outcome;

INSTANTIATE_TEST_SUITE_P(
    Pam, UnlockOutcome,
    testing::Values(UnlockCase{"RightPassword", {"correct horse"}, Outcome::unlocked, 0},
                    UnlockCase{"WrongThenRight", {"battery staple", "correct horse"}, Outcome::unlocked, 1},
                    UnlockCase{
                        "WrongOnEveryTry", {"battery", "staple", "horse", "correct horse"}, Outcome::wrongAnswers, 2},
                    UnlockCase{"EmptyPassword", {"", "", ""}, Outcome::wrongAnswers, 2},
                    UnlockCase{"CancelledPrompt", {cancel}, Outcome::cancelled, 0},
                    UnlockCase{"WrongThenCancelled", {"battery staple", cancel}, Outcome::cancelled, 1}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A service name with no stack behind it must fail before begin, so the owner never sees a dialog.
TEST_F(PamMatrixTest, AServiceWithoutAStackRefusesWithoutOpeningTheDialog) {
    ScriptedPrompter prompter({"correct horse"});
    PamVaultUnlocker unlocker(prompter, "quorbit-missing");

    EXPECT_EQ(unlocker.unlock("Unlock").outcome, Outcome::failed);
    EXPECT_TRUE(prompter.reasons.empty());
}

// A locked-out account: the stack says why and ends before any password is asked; both notes
// reach the prompt and the result, for the status line.
TEST_F(PamMatrixTest, AStackThatEndsByItselfHandsOnEverythingItSaid) {
    ScriptedPrompter prompter({"correct horse"});
    PamVaultUnlocker unlocker(prompter, "quorbit-locked-account");

    const UnlockResult result = unlocker.unlock("Unlock");

    // Both notes are expected in the order the stack gave them, identically in the result and in
    // what the prompter was told.
    const std::vector<std::string> said{"The account is locked due to 3 failed logins.", "(2 minutes left to unlock)"};
    EXPECT_EQ(result.outcome, Outcome::failed);
    EXPECT_EQ(result.stackMessages, said);
    EXPECT_EQ(prompter.informed, said);
    EXPECT_TRUE(prompter.prompts.empty()) << "no password is asked of a locked account";
    EXPECT_EQ(prompter.ends, 1);
}

}  // namespace
}  // namespace quorbit
