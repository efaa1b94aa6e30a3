#include "settings_dialog/config_window.h"

WindowOrigin configWindowOrigin(int screenWidth, int screenHeight) {
    return {(screenWidth - kConfigWindowWidth) / 2, (screenHeight - kConfigWindowHeight) / 2};
}
