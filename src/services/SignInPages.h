#pragma once

#include <QString>

#include <optional>

// Where an account is signed in: the services' sign-in pages, the product's login-redirect pages
// they come back to, and the permissions asked for. Each host can be pointed elsewhere through
// the environment (tests point them at fakes on 127.0.0.1):
//   TILEVISTA_FACEBOOK_LOGIN_ADDRESS   "https://www.facebook.com/"
//   TILEVISTA_INSTAGRAM_LOGIN_ADDRESS  "https://instagram.com/"
//   TILEVISTA_PRODUCT_LOGIN_REDIRECT   "https://www.tilevista.example/" (the login-success pages)
// Twitter's authorization page comes from its request token (TwitterClient).

enum class SignInService { Facebook = 0, Instagram = 1, Twitter = 2 };

// "facebook", "instagram" or "twitter", letter case aside; none for anything else.
std::optional<SignInService> SignInServiceOf(const QString& name);

// The product's login-redirect page of the service: "login-success.php" for Facebook and
// Twitter, "login-success-ig.php" for Instagram, below the login-redirect host.
QString LoginRedirectPage(SignInService service);

// The permission scopes asked for at Facebook's and Instagram's sign-in (empty for Twitter).
// A "+" in a scope text stands for the blank that separates scopes.
QString SignInScope(SignInService service);

// The address of the service's OAuth dialog (Facebook, Instagram): the application's id, the
// redirect page, the state and the scope as query values, each encoded. Empty for Twitter.
QString SignInAddress(SignInService service, const QString& clientId,
                      const QString& redirectAddress, const QString& state, const QString& scope);
