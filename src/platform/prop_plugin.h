#pragma once
// The prop plug-in: an outside component the table calls by its contract's member names.
// This interface carries the calls that the built parts of the client make; the
// component's own library implements it.

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

namespace platform {

class PropPlugin {
  public:
    // Kinds of `rec_state`.
    enum StateKind : int16_t { kSoundState = 1, kSeatState = 2, kLinkState = 3 };

    virtual ~PropPlugin() = default;
    // A state change of the table: the sound switch, the seats (with an optional view)
    // or the connection. The flag (and the view) are passed by reference.
    virtual void rec_state(int16_t kind, bool& state, int16_t* view) = 0;
    void rec_state(int16_t kind, bool& state) { rec_state(kind, state, nullptr); }
    // A key the table handed on (F1..F6 as 112..117).
    virtual void SetKeyDown(int16_t keyCode) { (void)keyCode; }
    // The warehouse panel's state (2: closed by a table action).
    virtual void setbankstate(int16_t state) { (void)state; }
    // Saves (or drops) the player's items before the table is left.
    virtual void UpdataMyProp(bool keep) { (void)keep; }
    // A received frame for the plug-in, whole (272 bytes, by reference); no result.
    virtual void Rec_MSG(std::array<uint8_t, 272>& frame) = 0;
    // The player of view `index`: nickname, account name, seat mask, whether a member,
    // sex, name tag and portrait code (all but index and member by reference). False:
    // the plug-in refuses the player, and the table shuts it down.
    virtual bool SetUserinfo(QString& username, QString& name, uint8_t& seat, int16_t index,
                             bool member, uint8_t& sex, QString& nameTag, QString& face) {
        (void)username, (void)name, (void)seat, (void)index, (void)member, (void)sex,
            (void)nameTag, (void)face;
        return true;
    }
    // The plug-in's display of the next hand is to begin (false: without the treasure-box
    // scene).
    virtual void InitShowNext(bool withBoxes) { (void)withBoxes; }
    // The plug-in's animation `kind` (1: the treasure boxes' end) shown or stopped.
    virtual void ShowGif(int16_t kind, bool show) { (void)kind, (void)show; }
    // The player of view `view` (1 to 3) is gone from the plug-in's display; the table
    // does not read the result.
    virtual bool ClearUser(int16_t view) {
        (void)view;
        return true;
    }
    // The plug-in reloads its seat layout from the named file; the table does not read
    // the result.
    virtual bool Ainit(const QString& file) {
        (void)file;
        return true;
    }
};

// The plug-in library exports one function of this name and type (extern "C"); it creates
// the instance, which the caller owns.
inline constexpr const char* kPropPluginFactory = "CreatePropPlugin";
using PropPluginFactory = PropPlugin* (*)();

// Loads the plug-in library at path and creates its instance; null, with the reason in
// *error, when the library, its factory or the instance is missing. The library stays
// loaded for the rest of the run, since the instance's code lives in it.
std::unique_ptr<PropPlugin> loadPropPlugin(const QString& path, QString* error = nullptr);

// The plug-in instance and its state, as the table holds them.
struct PropHost {
    // -1 absent or unusable, 0 off, 1 initialised without treasure-box data, 2 ready.
    int16_t Prop_GameDllState = 0;
    std::unique_ptr<PropPlugin> PropObj;
    // The pump's plug-in step is wanted (the hand-end hand-over and its result).
    bool PropShowPending = false;

    // True when the plug-in may be called: an instance and a state above 0.
    bool running() const { return Prop_GameDllState > 0 && PropObj != nullptr; }
};

}  // namespace platform
