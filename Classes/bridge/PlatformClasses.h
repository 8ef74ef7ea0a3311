#pragma once

// Class paths of the platform side the game calls into, and the signatures it uses.
namespace platform {

/// The application class: promotion buttons, pop-ups and the back-key decision.
inline constexpr const char* kApplicationClass = "com/quorbit/pelvaro/Pelvaro";
/// The engine's activity on the platform side: full-screen advertisements.
inline constexpr const char* kActivityClass = "com/quorbit/engine/GameActivity";
/// The analytics service.
inline constexpr const char* kAnalyticsClass = "com/quorbit/pelvaro/analytics/GoogleAnalytics";
/// Declares the native entries and takes the share call.
inline constexpr const char* kAndroidJNIClass = "com/quorbit/pelvaro/AndroidJNI";
/// The JSON message channel.
inline constexpr const char* kAndroidNDKHelperClass = "com/quorbit/pelvaro/AndroidNDKHelper";

/// Returns the application object (ignored by the game).
inline constexpr const char* kSigApplicationObject = "()Lcom/quorbit/pelvaro/Pelvaro;";
inline constexpr const char* kSigVoid = "()V";
inline constexpr const char* kSigString = "(Ljava/lang/String;)V";

}  // namespace platform
