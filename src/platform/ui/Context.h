#pragma once
// The windows' application object: it owns the open forms, the clock, the
// toolkit application (made on first need) and whoever answers message boxes.
// Two contexts can live side by side; all waiting and event processing of the
// windows goes through one of them.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/ui/Types.h"

namespace kvx {
class HostPaths;
}

namespace kvx::ui {

class Form;
class Menu;
class Timer;
namespace detail {
class Backend;
struct Access;
}  // namespace detail

// Time as the windows see it. The system clock sleeps; a manual clock only
// moves when told, so that pacing and timers can be tested without waiting.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t NowMs() = 0;
  virtual void SleepMs(int ms) = 0;
  virtual bool Manual() const { return false; }
};

class SystemClock : public Clock {
 public:
  std::int64_t NowMs() override;
  void SleepMs(int ms) override;
};

class ManualClock : public Clock {
 public:
  std::int64_t NowMs() override { return now_; }
  void SleepMs(int ms) override { now_ += ms > 0 ? ms : 0; }
  bool Manual() const override { return true; }
  void Set(std::int64_t ms) { now_ = ms; }

 private:
  std::int64_t now_ = 0;
};

// Answers what would otherwise wait for a person: message and input boxes,
// modal windows, pop-up menus and the colour chooser. The test driver is one.
class Answerer {
 public:
  virtual ~Answerer() = default;
  virtual int MsgBox(const std::string& prompt, int style, const std::string& title) = 0;
  // nullopt is Cancel.
  virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                              const std::string& defaultText) = 0;
  // Called when a form is shown modally; should leave it hidden when done.
  virtual void ModalShown(Form& form) = 0;
  // Called when a modal form is still open after ModalShown; the form is then hidden.
  virtual void ModalLeftOpen(Form& form) = 0;
  // The item chosen from a pop-up menu, or null when none.
  virtual Menu* PopupMenu(Form& form, Menu& menu) = 0;
  virtual std::optional<Color> ChooseColor(Color initial) = 0;
  virtual void Beep() = 0;
};

class UiContext {
 public:
  // Without a clock the system clock is used.
  explicit UiContext(std::unique_ptr<Clock> clock = nullptr);
  ~UiContext();
  UiContext(const UiContext&) = delete;
  UiContext& operator=(const UiContext&) = delete;

  // The form of type F: made on first use (with the context and args) and
  // loaded, since touching a window loads it. Forms live as long as the context.
  template <class F, class... A>
  F& Get(A&&... args) {
    auto it = forms_.find(std::type_index(typeid(F)));
    if (it == forms_.end()) {
      auto made = std::make_unique<F>(*this, std::forward<A>(args)...);
      it = forms_.emplace(std::type_index(typeid(F)), std::move(made)).first;
    }
    F& f = static_cast<F&>(*it->second);
    LoadForm(f);
    return f;
  }
  // The form of type F when it was made, else null; never loads it.
  template <class F>
  F* Peek() {
    auto it = forms_.find(std::type_index(typeid(F)));
    return it == forms_.end() ? nullptr : static_cast<F*>(it->second.get());
  }
  std::vector<Form*> Forms() const;
  Form* ActiveForm() const;

  // ---- the event loop ----
  // Processes pending window events, posted activations and due timers. Re-entrant.
  void DoEvents();
  // Waits ms without letting anything run.
  void Sleep(int ms);
  // Waits ms while processing events (buttons and timers fire meanwhile); blocks
  // on events instead of spinning.
  void SleepEvents(int ms);
  // Processes events until done() holds or timeoutMs passed (-1: no limit);
  // returns done().
  bool WaitUntil(const std::function<bool()>& done, int timeoutMs = -1);
  // Runs until no form is visible or Quit is called.
  void Run();
  void Quit() { quit_ = true; }
  Clock& GetClock() { return *clock_; }
  std::int64_t NowMs() { return clock_->NowMs(); }

  // ---- dialogs ----
  void SetAnswerer(Answerer* a) { answerer_ = a; }
  Answerer* GetAnswerer() const { return answerer_; }
  int MsgBox(const std::string& prompt, int style = vbOKOnly, const std::string& title = "");
  // Returns "" on Cancel, as the windows expect.
  std::string InputBox(const std::string& prompt, const std::string& title = "",
                       const std::string& defaultText = "");
  void Beep();

  // ---- screen, fonts, pictures, paths ----
  double ScreenWidth();  // twips
  double ScreenHeight();
  double TwipsPerPixelX() const { return kTwipsPerPixel; }
  double TwipsPerPixelY() const { return kTwipsPerPixel; }
  // The installed family a window's font name is drawn with: the name itself
  // when installed, else its known replacement, else the sans or fixed-pitch fallback.
  std::string ResolveFont(const std::string& name);
  // True when the name is installed or has an installed replacement.
  bool FontUsable(const std::string& name);
  // Loads a picture file; a failure gives an empty picture.
  Picture LoadPicture(const std::string& path);
  // A picture drawn by the program: width x height colours, row by row.
  Picture PictureFromPixels(int width, int height, const std::vector<Color>& pixels);
  // Drive, folder and file lists name Windows paths; with host paths set they
  // are mapped through them, else taken as host paths.
  void SetHostPaths(const HostPaths* paths) { hostPaths_ = paths; }
  const HostPaths* GetHostPaths() const { return hostPaths_; }

  detail::Backend& Backend();  // the toolkit side; made on first need

 private:
  friend class Form;
  friend class Timer;
  friend struct detail::Access;
  void LoadForm(Form& f);
  void FormShown(Form& f);
  void FormHidden(Form& f);
  void RunModal(Form& f);
  void PostActivate(Form& f);
  void AddTimer(Timer* t);
  void RemoveTimer(Timer* t);
  void FireDueTimers();
  std::int64_t NextTimerDue() const;  // -1 when none
  void RunPosted();
  // One step of a wait: process events, then block (or move a manual clock)
  // until an event, the next timer or untilMs (-1: no limit). False when a
  // manual clock has nothing left to wait for.
  bool WaitStep(std::int64_t untilMs);

  std::unique_ptr<Clock> clock_;
  std::unique_ptr<detail::Backend> backend_;
  std::unordered_map<std::type_index, std::unique_ptr<Form>> forms_;
  std::vector<Form*> shown_;  // activation order, active last
  std::vector<Timer*> timers_;
  std::vector<Form*> pendingActivate_;
  std::vector<Form*> modalStack_;  // forms whose modal loop runs
  Answerer* answerer_ = nullptr;
  const HostPaths* hostPaths_ = nullptr;
  bool quit_ = false;
};

}  // namespace kvx::ui
