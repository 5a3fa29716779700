/*
 * Records a game as its start state plus the tape of its input, and plays such a recording back
 * through the same game code. The flow begins and ends a recording; a replay is first queued, then
 * started by serviceReplay, which saves the player's own globals, applies the recorded ones and
 * enters play. Leaving play goes through screenAfterGame, which either closes the recording or
 * ends the replay and gives the player's globals back. The optionals recording, pendingReplay and
 * replay say which of these stages is under way.
 */
#include "screens/game_recorder.h"

#include <optional>
#include <utility>

#include "platform/clock.h"
#include "platform/input_recording.h"
#include "screens/actions.h"
#include "screens/application_shell.h"
#include "screens/menu_controller.h"
#include "screens/screen_flow.h"
#include "settings/recording_file.h"
#include "sound/sound_bank.h"
#include "world/game_clock.h"
#include "world/object_table.h"
#include "world/random_source.h"
#include "world/scroll_view.h"

namespace {

// The state that carries into a game from before it, in the order a recording keeps it.
enum StartValue : std::size_t {
  RandomState,
  RandomDraws,
  ClockStart,
  ClockPausedTotal,
  ClockPauseMark,
  ClockPaused,
  CameraX,
  BackdropOffset,
  LastScrollAt,
  HeldInput,
  SteadyShip,
  // The key bindings: their length in bytes, then the bytes four to a value, low first.
  BindingsLength,
  // One past the length, so it is also the index where the packed binding bytes begin.
  FixedValueCount,
};
constexpr std::size_t kBytesPerValue = 4;

// Writes the length first, because the last value may be partly filled: bytes 1, 2, 3, 4, 5 become
// the values 5, 0x04030201 and 0x00000005.
void appendBytes(std::vector<std::int32_t>& values, const std::vector<std::uint8_t>& bytes) {
  values.push_back(static_cast<std::int32_t>(bytes.size()));
  for (std::size_t at = 0; at < bytes.size(); at += kBytesPerValue) {
    std::uint32_t packed = 0;
    for (std::size_t i = 0; i < kBytesPerValue && at + i < bytes.size(); ++i) {
      packed |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    }
    values.push_back(static_cast<std::int32_t>(packed));
  }
}

// The bindings a recording keeps; nothing when its values do not hold a table.
std::optional<BindingTable> bindingsOf(const std::vector<std::int32_t>& values) {
  if (values.size() <= BindingsLength) {
    return std::nullopt;
  }
  // Going through the unsigned type turns a negative length into a large one, which the check
  // below refuses.
  const auto length = static_cast<std::size_t>(static_cast<std::uint32_t>(values[BindingsLength]));
  // Rounds up to whole values: 5 bytes need (5 + 3) / 4 = 2.
  const std::size_t packedValues = (length + kBytesPerValue - 1) / kBytesPerValue;
  // The length is bounded by the values at hand before the byte table is allocated. The count must
  // then match exactly, so missing values and extra ones at the end are both refused.
  if (length > values.size() * kBytesPerValue || values.size() != FixedValueCount + packedValues) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(length);
  for (std::size_t i = 0; i < length; ++i) {
    const auto packed = static_cast<std::uint32_t>(values[FixedValueCount + i / kBytesPerValue]);
    bytes[i] = static_cast<std::uint8_t>(packed >> (8 * (i % kBytesPerValue)));
  }
  return bindingsFromBytes(bytes);
}

std::vector<std::int32_t> startStateNow() {
  // Sized to end just before BindingsLength, so that the length appendBytes pushes lands at that
  // very index. A new fixed value must go before BindingsLength in the enum and be set here and
  // read in applyStartState.
  std::vector<std::int32_t> values(BindingsLength);
  const GameClock::Marks marks = gameClock.marks();
  values[RandomState] = static_cast<std::int32_t>(randomSource.getState());
  values[RandomDraws] = randomSource.getDrawCount();
  values[ClockStart] = marks.startMark;
  values[ClockPausedTotal] = marks.pausedTotal;
  values[ClockPauseMark] = marks.pauseMark;
  values[ClockPaused] = marks.paused ? 1 : 0;
  values[CameraX] = scrollView.cameraX;
  values[BackdropOffset] = scrollView.backdropOffset;
  values[LastScrollAt] = scrollView.lastScrollAt;
  values[HeldInput] = static_cast<std::int32_t>(menuController.heldBits());
  values[SteadyShip] = steadyShip;
  appendBytes(values, bindingBytes(bindings));
  return values;
}

// Needs a recording that replayable has accepted: the fixed values are read without a size check,
// and bindingsOf is dereferenced as if it held a table.
void applyStartState(const settings::GameRecording& game) {
  const std::vector<std::int32_t>& values = game.startState;
  randomSource.restore(static_cast<std::uint32_t>(values[RandomState]), values[RandomDraws]);
  gameClock.setMarks({values[ClockStart], values[ClockPausedTotal], values[ClockPauseMark],
                      values[ClockPaused] != 0});
  scrollView.cameraX = values[CameraX];
  scrollView.backdropOffset = values[BackdropOffset];
  scrollView.lastScrollAt = values[LastScrollAt];
  menuController.restoreHeld(static_cast<std::uint32_t>(values[HeldInput]));
  steadyShip = values[SteadyShip] != 0 ? 1 : 0;
  bindings = *bindingsOf(values);
  playRules = static_cast<RulesId>(game.rules);
  menuController.controlMode = game.controlMode;
}

// What a replay borrows from the player's own game and gives back at its end.
struct PlayersOwn {
  GameClock clock;
  RandomSource random;
  ScrollView view;
  BindingTable keys;
  RulesId rules = RulesId::Classic;
  std::int32_t controlMode = ControlKeyboard;
  std::int32_t steady = 0;
};

// What is known when a game begins; the clock and frame counts are kept as marks, and
// endGameRecording subtracts them.
struct Recording {
  std::vector<std::int32_t> startState;
  std::uint32_t startedAt = 0;
  std::uint32_t framesAtStart = 0;
};

// returnTo is entered when the tape ends or the replay stops being exact, interruptedTo when the
// player's input breaks in.
struct Replay {
  settings::GameRecording game;
  ScreenState returnTo = StartMenu;
  ScreenState interruptedTo = StartMenu;
  // The screen that showed when it started: the one the return's entry follows.
  ScreenState startedFrom = StartMenu;
  bool paced = true;
  PlayersOwn own;
};

std::optional<Recording> recording;
// A replay asked for starts at the main loop's next pass, wherever it was asked from (a key's
// handler, a tick, the command line): then it begins where a recorded game began, just before
// the loop's next look at the queue.
std::optional<Replay> pendingReplay;
std::optional<Replay> replay;
std::vector<std::function<void()>> replayEndedHooks;
std::vector<std::uint8_t> lastGame;
std::vector<std::function<void(const std::vector<std::uint8_t>&)>> gameEndedHooks;
bool replayedLast = false;
bool replayExact = false;
// Runs on over all games, replays included, so a game's own count is a difference of two readings.
std::uint32_t playFrames = 0;

bool replayable(const settings::GameRecording& game, std::string& refusal) {
  // The revision is compared first, since values kept by another revision may mean something else.
  // The ranges of rules and control mode are checked here because applyStartState casts and
  // assigns them unchecked.
  if (game.playRevision != kPlayRevision || !bindingsOf(game.startState) ||
      game.rules >= kRulesRowCount || game.controlMode > ControlMouse) {
    refusal = "was recorded by another version of the game and cannot be replayed exactly";
    return false;
  }
  return true;
}

// Back to the player's own game after a replay, wherever it stopped.
ScreenState finishReplay() {
  // Copied out because replay.reset() below destroys the originals.
  const PlayersOwn own = replay->own;
  const ScreenState startedFrom = replay->startedFrom;
  // The platform's replay state has to be read before stopReplayingInput ends the replay.
  const ScreenState next = platform::replayState() == platform::ReplayState::PlayerInput
                               ? replay->interruptedTo
                               : replay->returnTo;
  const platform::ReplayState state = platform::replayState();
  // The game may leave play on the tape's last entry, before a further read marks the tape as
  // over; that still counts as exact.
  replayExact = state == platform::ReplayState::TapeOver ||
                (state == platform::ReplayState::Running && platform::replayTapeAtEnd());
  platform::stopReplayingInput();
  replay.reset();
  if (soundBank) {
    soundBank->stopAll();
  }
  gameClock = own.clock;
  randomSource = own.random;
  scrollView = own.view;
  bindings = own.keys;
  playRules = own.rules;
  steadyShip = own.steady;
  menuController.controlMode = own.controlMode;
  // Input held down by the tape must not stay held in the player's own game.
  menuController.releaseHeld();
  gamePaused = 0;
  // startReplay forced this to 1, so it is worked out again from the window's real focus; with no
  // window the program counts as active.
  appActive = mainWindow == nullptr || mainWindow->hasFocus() ? 1 : 0;
  replayedLast = true;
  // The replayed game hid the pointer as a game does; the screen it returns to is entered as
  // from the one before the replay.
  if (mainWindow != nullptr) {
    mainWindow->showCursor(true);
  }
  currentScreen = startedFrom;
  for (const auto& hook : replayEndedHooks) {
    hook();
  }
  return next;
}

void startReplay(Replay asked) {
  // A game in progress is not recorded on through someone else's.
  endGameRecording();
  asked.startedFrom = currentScreen;
  // Has to come before applyStartState, which overwrites these same globals. The order follows the
  // fields of PlayersOwn.
  asked.own = {gameClock, randomSource, scrollView, bindings, playRules, menuController.controlMode,
               steadyShip};
  replay = std::move(asked);
  gamePaused = 0;
  // A recorded game ticked from its start; so does its replay, focus or none.
  appActive = 1;
  applyStartState(replay->game);
  // The tape is switched on before play is entered, so that what the entry reads already comes
  // from the recording.
  platform::startReplayingInput(replay->game.tape, replay->paced);
  enterScreen(Playing);
}

}  // namespace

// Help, Setup and Options can be opened from the menu as well as from a paused game, so gamePaused
// decides for them. The switch has no default, which lets a compiler warn when a new screen is not
// placed here.
bool withinGame(ScreenState screen) {
  switch (screen) {
    case Playing:
    case LevelComplete:
    case Ending:
      return true;
    case Help:
    case Setup:
    case Options:
      return gamePaused != 0;
    case MakerLogo:
    case TitleLogo:
    case Credits:
    case StartMenu:
    case Demo:
    case BestScoresScreen:
    case NameEntry:
      break;
  }
  return false;
}

void beginGameRecording() {
  // A replay enters play by the same way as a new game, and must not be recorded again.
  if (replay) {
    return;
  }
  replayedLast = false;
  // The start state is taken before the input recording starts, while the globals still hold what
  // the game inherits.
  recording = Recording{startStateNow(), platform::deviceTime(), playFrames};
  platform::startRecordingInput();
}

// Does nothing when no recording runs, so the flow and startReplay can both call it without
// checking.
void endGameRecording() {
  if (!recording) {
    return;
  }
  settings::GameRecording game;
  game.tape = platform::stopRecordingInput();
  game.playRevision = kPlayRevision;
  game.rules = static_cast<std::uint8_t>(playRules);
  game.controlMode = static_cast<std::uint8_t>(menuController.controlMode);
  game.finalScore = static_cast<std::uint32_t>(playerRecord.getScore());
  // Begun at count 1500 and ended at 1740, the game has 240 frames. The unsigned difference holds
  // even if the counter wraps in between.
  game.frames = playFrames - recording->framesAtStart;
  game.durationMs = platform::deviceTime() - recording->startedAt;
  game.startState = std::move(recording->startState);
  // Reset before the hooks run, so a hook that asks gameRecording is told the game is over. The
  // start state has been moved out by then.
  recording.reset();
  lastGame = settings::recordingBytes(game);
  for (const auto& hook : gameEndedHooks) {
    hook(lastGame);
  }
}

bool gameRecording() {
  return recording.has_value();
}

const std::vector<std::uint8_t>& lastGameRecording() {
  return lastGame;
}

void addGameEndedHook(std::function<void(const std::vector<std::uint8_t>&)> hook) {
  gameEndedHooks.push_back(std::move(hook));
}

void clearRecorderHooks() {
  gameEndedHooks.clear();
  replayEndedHooks.clear();
}

// Drops a running replay without giving back the player's globals; finishReplay is the way that
// restores them.
void resetRecorder() {
  platform::stopRecordingInput();
  platform::stopReplayingInput();
  recording.reset();
  pendingReplay.reset();
  replay.reset();
  lastGame.clear();
  clearRecorderHooks();
  replayedLast = false;
  replayExact = false;
  playFrames = 0;
}

bool readReplayable(std::span<const std::uint8_t> bytes,
                    std::vector<settings::GameRecording>& games, std::string& refusal) {
  const settings::RecordingRead read = settings::readRecordings(bytes, games);
  if (read != settings::RecordingRead::Ok) {
    refusal = settings::refusalReason(read);
    return false;
  }
  // One game that cannot be replayed refuses the whole recording, and the list is emptied so that
  // the caller is not left with part of it.
  for (const settings::GameRecording& game : games) {
    if (!replayable(game, refusal)) {
      games.clear();
      return false;
    }
  }
  return true;
}

bool replayGame(std::span<const std::uint8_t> bytes, ScreenState returnTo, bool paced,
                std::string& refusal) {
  return replayGameUntil(bytes, returnTo, returnTo, paced, refusal);
}

bool replayGameUntil(std::span<const std::uint8_t> bytes, ScreenState atEnd, ScreenState atInput,
                     bool paced, std::string& refusal) {
  std::vector<settings::GameRecording> games;
  if (!readReplayable(bytes, games, refusal)) {
    return false;
  }
  if (replay || pendingReplay) {
    refusal = "cannot be replayed while another replay runs";
    return false;
  }
  // Nothing changes in the running game yet. The player's own state is left empty and startReplay
  // fills it, along with the screen it really starts from.
  pendingReplay = Replay{std::move(games.front()), atEnd, atInput, currentScreen, paced, {}};
  return true;
}

void addReplayEndedHook(std::function<void()> hook) {
  replayEndedHooks.push_back(std::move(hook));
}

bool replayRunning() {
  return replay.has_value() || pendingReplay.has_value();
}

bool gameInProgress() {
  return recording.has_value() || replay.has_value();
}

bool lastGameReplayed() {
  return replayedLast;
}

bool lastReplayExact() {
  return replayExact;
}

void serviceReplay() {
  // While a replay is held, screenAfterGame ignores the StartMenu given here and returns the
  // replay's own screen.
  if (replay && platform::replayState() != platform::ReplayState::Running) {
    enterScreen(screenAfterGame(StartMenu));
  }
  // Looked at after the ending above, so a replay asked for by a replay-ended hook starts in this
  // same pass.
  if (pendingReplay) {
    Replay asked = std::move(*pendingReplay);
    // Moving out of an optional leaves it engaged, so without this reset the replay would be
    // started again at the next pass.
    pendingReplay.reset();
    startReplay(std::move(asked));
  }
}

// Call it once for each departure from play, and enter the screen it returns rather than next: it
// has the side effect of closing the recording or restoring the player's game.
ScreenState screenAfterGame(ScreenState next) {
  if (!replay) {
    endGameRecording();
    return next;
  }
  return finishReplay();
}

void countPlayFrame() {
  ++playFrames;
}

std::uint32_t playFramesCounted() {
  return playFrames;
}
