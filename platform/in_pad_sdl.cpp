// in_pad_sdl.cpp -- gamepads through SDL's game controller interface, named by the mapping database SDL carries.
#include "platform/in_pad.h"
#include "platform/sdl_local.h"

// The game reads one pad: the first one plugged in. When it is pulled out, another one still
// plugged in takes its place at once.
static bool pads_started = false;
static SDL_GameController* pad = nullptr;
static SDL_JoystickID pad_id = -1;
static int pad_pressed = 0; // buttons that went down since the last message step
static bool pad_lost = false; // the pad read was pulled out since the last message step

static const struct { SDL_GameControllerButton sdl; int bit; } PAD_BUTTONS[] = {
    {SDL_CONTROLLER_BUTTON_A, PAD_SOUTH},
    {SDL_CONTROLLER_BUTTON_B, PAD_EAST},
    {SDL_CONTROLLER_BUTTON_X, PAD_WEST},
    {SDL_CONTROLLER_BUTTON_Y, PAD_NORTH},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PAD_LEFT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PAD_RIGHT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_START, PAD_START},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PAD_UP},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PAD_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PAD_LEFT},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PAD_RIGHT},
};

static int pad_bit(int sdl_button)
{
    for (const auto& b : PAD_BUTTONS)
        if (b.sdl == sdl_button) return b.bit;
    return 0;
}

static void open_first_pad()
{
    for (int i = 0; !pad && i < SDL_NumJoysticks(); i++) {
        if (!SDL_IsGameController(i)) continue;
        pad = SDL_GameControllerOpen(i);
        if (pad) pad_id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    }
}

static void close_pad()
{
    if (pad) SDL_GameControllerClose(pad);
    pad = nullptr;
    pad_id = -1;
    pad_pressed = 0;
}

// Without the subsystem (no joystick support on this machine) the game plays on without pads.
void in_sdl_pads_start()
{
    if (pads_started) return;
    pads_started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (pads_started) open_first_pad();
}

void in_sdl_pads_stop()
{
    close_pad();
    pad_lost = false;
    if (pads_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    pads_started = false;
}

void in_sdl_pad_event(const SDL_Event& e)
{
    if (!pads_started) return;
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        open_first_pad();
    } else if (e.type == SDL_CONTROLLERDEVICEREMOVED && e.cdevice.which == pad_id) {
        close_pad();
        pad_lost = true;
        open_first_pad();
    } else if (e.type == SDL_CONTROLLERBUTTONDOWN && e.cbutton.which == pad_id) {
        pad_pressed |= pad_bit(e.cbutton.button);
    }
}

// The pad as it is now, with a press shorter than a frame still counted. A pad pulled out reads as
// gone for one step even when another one takes its place.
PadReading in_sdl_pad_reading()
{
    PadReading r;
    if (pad_lost) {
        pad_lost = false;
        pad_pressed = 0;
        return r;
    }
    if (!pad) return r;
    r.connected = true;
    r.stick_x = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    r.stick_y = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
    r.buttons = pad_pressed;
    for (const auto& b : PAD_BUTTONS)
        if (SDL_GameControllerGetButton(pad, b.sdl)) r.buttons |= b.bit;
    if (SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > PAD_TRIGGER_PULLED) r.buttons |= PAD_RIGHT_TRIGGER;
    pad_pressed = 0;
    return r;
}
