#pragma once
// The one way the game reports a usage event. No analytics service is connected: the hook
// takes the event and sends, stores and logs nothing.
#include <string_view>

class FirebaseControllerScript {
 public:
  FirebaseControllerScript() = delete;

  static void FirebaseEventSend(std::string_view parameterName, int num,
                                std::string_view eventName);
};
