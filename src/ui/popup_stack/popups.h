#pragma once

// All that a popup's .cpp needs: the kit, the stack, the holders, the catalogue and the button roles.
#include "ui/buttons/button_listener_manager.h"
#include "ui/kit/kit.h"
#include "ui/popup_stack/popup_catalogue.h"
#include "ui/popup_stack/popup_enums.h"
#include "ui/popup_stack/popup_holders.h"
#include "ui/popup_stack/popup_manager.h"
