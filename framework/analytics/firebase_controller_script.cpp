#include "framework/analytics/firebase_controller_script.h"

void FirebaseControllerScript::FirebaseEventSend(std::string_view /*parameterName*/, int /*num*/,
                                                 std::string_view /*eventName*/) {
  // Deliberately empty: connecting a real service is where an event would leave the device.
}
