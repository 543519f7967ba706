/*
 * String constants used as widget objectName values, grouped in nested namespaces by area of the
 * interface: kit controls, the main panel, the auxiliary windows, settings, onboarding, about, the
 * app's windows and menu, and the platform password fields. Each is an inline constexpr variable,
 * so every translation unit that includes the header shares one definition and no source file is
 * needed. Most values name a single widget. A few name a widget that repeats, such as segments,
 * tag chips and the header and status line of each settings page. Those are told apart by their
 * text or by the parent they are searched in.
 */
#pragma once

// The objectName of every widget that tests look up, one namespace per area.
namespace quorbit::objectnames {

namespace kit {
// Every segment of one control carries this same name, so a lookup by it matches all of them, and
// their order or text picks one.
inline constexpr auto segment = "kitSegment";  // each segment of a SegmentedControl
// The stepper's value display and its two buttons share the kitStepper prefix; where a view holds
// several steppers, each name occurs once per stepper and must be looked up within the right one.
inline constexpr auto stepperValue = "kitStepperValue";
inline constexpr auto stepperDecrement = "kitStepperDecrement";
inline constexpr auto stepperIncrement = "kitStepperIncrement";
}  // namespace kit

namespace panel {
// Every value in this namespace starts with "panel", so words reused elsewhere, such as statusLine
// in settings, still give distinct strings.
inline constexpr auto view = "panelView";
inline constexpr auto lockButton = "panelLockButton";
inline constexpr auto settingsButton = "panelSettingsButton";
inline constexpr auto headerMenuButton = "panelHeaderMenuButton";
// The onboarding view, the lock screen and its unlock button are separate names from the list page
// below, so a lookup shows which of these states the panel is in.
inline constexpr auto onboarding = "panelOnboarding";
inline constexpr auto lockScreen = "panelLockScreen";
inline constexpr auto unlockButton = "panelUnlockButton";
// The list page groups the search field, the filter and sort menus, the account list and the empty
// state with its title and message.
inline constexpr auto listPage = "panelListPage";
inline constexpr auto searchField = "panelSearchField";
inline constexpr auto filterMenu = "panelFilterMenu";
inline constexpr auto sortMenu = "panelSortMenu";
inline constexpr auto accountList = "panelAccountList";
inline constexpr auto emptyState = "panelEmptyState";
inline constexpr auto emptyTitle = "panelEmptyTitle";
inline constexpr auto emptyMessage = "panelEmptyMessage";
// The damaged-list notice names its problem text, the file path it shows and its two choices,
// restore or start fresh, each on its own.
inline constexpr auto damagedList = "panelDamagedList";
inline constexpr auto damagedListProblem = "panelDamagedListProblem";
inline constexpr auto damagedListPath = "panelDamagedListPath";
inline constexpr auto damagedListRestore = "panelDamagedListRestore";
inline constexpr auto damagedListStartFresh = "panelDamagedListStartFresh";
inline constexpr auto footer = "panelFooter";
// The footer's add and QR buttons, then the two QR actions for reading from an image or from the
// screen.
inline constexpr auto addButton = "panelAddButton";
inline constexpr auto qrButton = "panelQrButton";
inline constexpr auto qrImageAction = "panelQrImageAction";
inline constexpr auto qrScreenAction = "panelQrScreenAction";
inline constexpr auto statusLine = "panelStatusLine";

// The add form's two QR entry points and its issuer, account and secret fields come before its
// cancel and submit buttons.
inline constexpr auto addForm = "panelAddForm";
inline constexpr auto addFormImportImage = "panelAddFormImportImage";
inline constexpr auto addFormReadScreen = "panelAddFormReadScreen";
inline constexpr auto addFormIssuer = "panelAddFormIssuer";
inline constexpr auto addFormAccount = "panelAddFormAccount";
inline constexpr auto addFormSecret = "panelAddFormSecret";
inline constexpr auto addFormCancel = "panelAddFormCancel";
inline constexpr auto addFormSubmit = "panelAddFormSubmit";

// The OTP settings and tag controls, the same in the add form and the sheet.
inline constexpr auto otpType = "panelOtpType";
// Because the add form and the settings sheet share these names, a lookup must be made within
// whichever of the two is open, or it may find the other one's control.
inline constexpr auto otpAlgorithm = "panelOtpAlgorithm";
inline constexpr auto otpDigits = "panelOtpDigits";
inline constexpr auto otpPeriod = "panelOtpPeriod";
inline constexpr auto otpCounter = "panelOtpCounter";
// A lookup by this name returns every chip at once, so a single tag is found by matching the
// chip's text.
inline constexpr auto tagChip = "panelTagChip";  // each chip; its text is the tag
inline constexpr auto newTagField = "panelNewTagField";
inline constexpr auto addTagButton = "panelAddTagButton";

// The value spells out OtpSettingsSheet, while sheetSave and sheetCancel name that sheet's two
// buttons.
inline constexpr auto sheet = "panelOtpSettingsSheet";
inline constexpr auto sheetSave = "panelSheetSave";
inline constexpr auto sheetCancel = "panelSheetCancel";
}  // namespace panel

namespace windows {
// Migration import
inline constexpr auto importWindow = "importWindow";
// In this namespace the values carry each window's own prefix (import, lifecycle, security,
// securityLog) rather than the namespace name.
inline constexpr auto importPanel = "importPanel";
// The row parts share the importRow prefix with the row itself.
inline constexpr auto importRow = "importRow";
inline constexpr auto importRowCheck = "importRowCheck";
inline constexpr auto importRowTitle = "importRowTitle";
inline constexpr auto importRowName = "importRowName";
inline constexpr auto importRowInvalid = "importRowInvalid";
// The batch notice, the error text, the two buttons and the progress indicator are the import
// window's controls outside the rows.
inline constexpr auto importBatchNotice = "importBatchNotice";
inline constexpr auto importError = "importError";
inline constexpr auto importCancel = "importCancel";
inline constexpr auto importConfirm = "importConfirm";
inline constexpr auto importProgress = "importProgress";

// Data Lifecycle Center
inline constexpr auto lifecycleWindow = "lifecycleWindow";
// Beside the category list, badge, loading, prompt and empty state, each lifecycle action has its
// own button name, and the tag sheet has its own field and two buttons.
inline constexpr auto lifecycleCategories = "lifecycleCategories";
inline constexpr auto lifecycleBadge = "lifecycleBadge";
inline constexpr auto lifecycleLoading = "lifecycleLoading";
inline constexpr auto lifecyclePrompt = "lifecyclePrompt";
inline constexpr auto lifecycleEmptyState = "lifecycleEmptyState";
inline constexpr auto lifecycleAccounts = "lifecycleAccounts";
inline constexpr auto lifecycleSelectionCount = "lifecycleSelectionCount";
inline constexpr auto lifecycleRestore = "lifecycleRestore";
inline constexpr auto lifecycleDelete = "lifecycleDelete";
inline constexpr auto lifecycleExport = "lifecycleExport";
inline constexpr auto lifecycleAddTag = "lifecycleAddTag";
inline constexpr auto lifecycleMoveToTrash = "lifecycleMoveToTrash";
inline constexpr auto lifecycleEmptyTrash = "lifecycleEmptyTrash";
inline constexpr auto lifecycleTagSheet = "lifecycleTagSheet";
inline constexpr auto lifecycleTagField = "lifecycleTagField";
inline constexpr auto lifecycleTagCancel = "lifecycleTagCancel";
inline constexpr auto lifecycleTagSave = "lifecycleTagSave";

// Security Center
inline constexpr auto securityCenterWindow = "securityCenterWindow";
// The Security Center names its recheck button, summary, loading state and three outcomes (no
// issues, not run, and the issues list) apart, so a lookup tells which outcome is shown.
inline constexpr auto securityCheckAgain = "securityCheckAgain";
inline constexpr auto securitySummary = "securitySummary";
inline constexpr auto securityLoading = "securityLoading";
inline constexpr auto securityNoIssues = "securityNoIssues";
inline constexpr auto securityNotRun = "securityNotRun";
inline constexpr auto securityNoIssuesSymbol = "securityNoIssuesSymbol";
inline constexpr auto securityIssues = "securityIssues";
// Sections, issue cards, affected-account lists and ignore buttons belong to the issues list and
// may occur more than once in it.
inline constexpr auto securitySection = "securitySection";
inline constexpr auto securityIssueCard = "securityIssueCard";
inline constexpr auto securityAffectedAccounts = "securityAffectedAccounts";
inline constexpr auto securityIgnore = "securityIgnore";

// Security Log
inline constexpr auto securityLogWindow = "securityLogWindow";
// The log window's clear button, filter, empty state and event list, then a row with its date and
// account parts.
inline constexpr auto securityLogClear = "securityLogClear";
inline constexpr auto securityLogFilter = "securityLogFilter";
inline constexpr auto securityLogEmpty = "securityLogEmpty";
inline constexpr auto securityLogEvents = "securityLogEvents";
inline constexpr auto securityLogRow = "securityLogRow";
inline constexpr auto securityLogRowDate = "securityLogRowDate";
inline constexpr auto securityLogRowAccount = "securityLogRowAccount";
}  // namespace windows

namespace settings {
// Each value starts with "settings", keeping it apart from the panel's names of the same words.
inline constexpr auto window = "settingsWindow";
inline constexpr auto tabBar = "settingsTabBar";
// Tab buttons and their pages, in tab order.
inline constexpr auto languageTabButton = "settingsLanguageTabButton";
inline constexpr auto securityTabButton = "settingsSecurityTabButton";
inline constexpr auto importExportTabButton = "settingsImportExportTabButton";
inline constexpr auto behaviorTabButton = "settingsBehaviorTabButton";
inline constexpr auto appTabButton = "settingsAppTabButton";
inline constexpr auto aboutTabButton = "settingsAboutTabButton";
// Each page name pairs with the tab button above it that has the same stem.
inline constexpr auto languagePage = "settingsLanguagePage";
inline constexpr auto securityPage = "settingsSecurityPage";
inline constexpr auto importExportPage = "settingsImportExportPage";
inline constexpr auto behaviorPage = "settingsBehaviorPage";
inline constexpr auto appPage = "settingsAppPage";
inline constexpr auto aboutPage = "settingsAboutPage";
// On every page: look them up within the page.
inline constexpr auto header = "settingsHeader";
inline constexpr auto statusLine = "settingsStatusLine";
// Language and Security.
inline constexpr auto languagePicker = "settingsLanguagePicker";
// The auto-lock picker and the three toggles are the security page's lock and display controls.
inline constexpr auto autoLockPicker = "settingsAutoLockPicker";
inline constexpr auto lockOnSleepToggle = "settingsLockOnSleepToggle";
inline constexpr auto requireUnlockToggle = "settingsRequireUnlockToggle";
inline constexpr auto hideCodesToggle = "settingsHideCodesToggle";
inline constexpr auto showIntroductionButton = "settingsShowIntroductionButton";
// The iterations field has a separate warning name, so a lookup can check whether the warning is
// present apart from the field.
inline constexpr auto iterationsField = "settingsIterationsField";
inline constexpr auto iterationsWarning = "settingsIterationsWarning";
inline constexpr auto saltField = "settingsSaltField";
inline constexpr auto securityCenterButton = "settingsSecurityCenterButton";
inline constexpr auto securityLogButton = "settingsSecurityLogButton";
inline constexpr auto dataLifecycleButton = "settingsDataLifecycleButton";
inline constexpr auto lockNowButton = "settingsLockNowButton";
// Import / Export.
inline constexpr auto importQRImageButton = "settingsImportQRImageButton";
inline constexpr auto readQRFromScreenButton = "settingsReadQRFromScreenButton";
inline constexpr auto uriTextEditor = "settingsUriTextEditor";
inline constexpr auto importTextButton = "settingsImportTextButton";
inline constexpr auto importTextFileButton = "settingsImportTextFileButton";
inline constexpr auto importBackupButton = "settingsImportBackupButton";
inline constexpr auto cancelImportButton = "settingsCancelImportButton";
inline constexpr auto exportBackupButton = "settingsExportBackupButton";
inline constexpr auto exportURIsButton = "settingsExportURIsButton";
inline constexpr auto recoveryKitButton = "settingsRecoveryKitButton";
inline constexpr auto deleteAllButton = "settingsDeleteAllButton";
// Behavior and App.
inline constexpr auto copyOnClickToggle = "settingsCopyOnClickToggle";
inline constexpr auto closeAfterCopyToggle = "settingsCloseAfterCopyToggle";
inline constexpr auto openPanelShortcutPicker = "settingsOpenPanelShortcutPicker";
inline constexpr auto copyCodeShortcutPicker = "settingsCopyCodeShortcutPicker";
inline constexpr auto shortcutConflictWarning = "settingsShortcutConflictWarning";
inline constexpr auto shortcutsNote = "settingsShortcutsNote";
inline constexpr auto resetShortcutsButton = "settingsResetShortcutsButton";
inline constexpr auto showTrashToggle = "settingsShowTrashToggle";
inline constexpr auto codeFormatPicker = "settingsCodeFormatPicker";
inline constexpr auto launchAtLoginToggle = "settingsLaunchAtLoginToggle";
inline constexpr auto themePicker = "settingsThemePicker";
}  // namespace settings

namespace onboarding {
// From here on the constants are char arrays instead of auto, which deduces const char*; an array
// keeps its length in its type, so sizeof gives the length plus one, and it decays to a pointer
// when passed on.
inline constexpr char languagePicker[] = "onboardingLanguagePicker";
inline constexpr char stepLabel[] = "onboardingStepLabel";
inline constexpr char stepSymbol[] = "onboardingStepSymbol";
inline constexpr char stepTitle[] = "onboardingStepTitle";
inline constexpr char back[] = "onboardingBack";
inline constexpr char continueButton[] = "onboardingContinue";
inline constexpr char addAccount[] = "onboardingAddAccount";
// The value is "onboardingImport" although the constant is importAccounts, so a search by the
// constant's name does not find the string.
inline constexpr char importAccounts[] = "onboardingImport";
inline constexpr char openApp[] = "onboardingOpenApp";
inline constexpr char skip[] = "onboardingSkip";
// The short* names are a separate set from the step, back and continue names above, for the
// shorter form of the introduction.
inline constexpr char shortTitle[] = "onboardingShortTitle";
inline constexpr char openFullIntroduction[] = "onboardingOpenFullIntroduction";
inline constexpr char shortOpenApp[] = "onboardingShortOpenApp";
inline constexpr char shortSkip[] = "onboardingShortSkip";
}  // namespace onboarding

namespace about {
// The about page's version, donation section, changelog, metadata path, diagnostics and status.
inline constexpr char version[] = "aboutVersion";
inline constexpr char donationSection[] = "aboutDonationSection";
inline constexpr char changelog[] = "aboutChangelog";
inline constexpr char metadataPath[] = "aboutMetadataPath";
inline constexpr char diagnostics[] = "aboutDiagnostics";
inline constexpr char status[] = "aboutStatus";
// These four values start with "donation" though they sit in the about namespace.
inline constexpr char walletCopy[] = "donationWalletCopy";
inline constexpr char walletQr[] = "donationWalletQr";
inline constexpr char qrSheet[] = "donationQrSheet";
inline constexpr char qrImage[] = "donationQrImage";
}  // namespace about

namespace app {
// The app's panel window, about window and tray menu.
inline constexpr auto panelWindow = "appPanelWindow";
inline constexpr auto aboutWindow = "appAboutWindow";
inline constexpr auto trayMenu = "appTrayMenu";
}  // namespace app

namespace platform {
// The password field, its confirmation field and the refusal text.
inline constexpr auto passwordField = "platformPasswordField";
inline constexpr auto passwordConfirmationField = "platformPasswordConfirmationField";
inline constexpr auto passwordRefusal = "platformPasswordRefusal";
}  // namespace platform

}  // namespace quorbit::objectnames
