<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message id="account">
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message id="accountinfo_active_services_list_title">
        <source>Active services</source>
        <translation>Active services</translation>
    </message>
    <message id="accountinfo_logout_title">
        <source>Log out</source>
        <translation>Log out</translation>
    </message>
    <message id="accountinfo_multifactor_auth_switcher_title">
        <source>Two-factor authentication</source>
        <translation>Two-factor authentication</translation>
    </message>
    <message id="accountinfo_privacy_policy">
        <source>Privacy Policy</source>
        <translation>Privacy Policy</translation>
    </message>
    <message id="accountinfo_terms">
        <source>Terms of Service</source>
        <translation>Terms of Service</translation>
    </message>
    <message id="accountinfo_title">
        <source>Account information</source>
        <translation>Account information</translation>
    </message>
    <message id="accountinfo_username_title">
        <source>Username</source>
        <translation>Username</translation>
    </message>
    <message id="active">
        <source>Active</source>
        <translation>Active</translation>
    </message>
    <message id="activity_overview">
        <source>Activity overview</source>
        <translation>Activity overview</translation>
    </message>
    <message id="alert_state_1">
        <source>Auto-connect will turn the VPN back on. Turn it off to stay disconnected.</source>
        <translation>Auto-connect will turn the VPN back on. Turn it off to stay disconnected.</translation>
    </message>
    <message id="alert_state_2">
        <source>Auto-connect always uses your default location. Change it in Settings to switch servers.</source>
        <translation>Auto-connect always uses your default location. Change it in Settings to switch servers.</translation>
    </message>
    <message id="all">
        <source>All</source>
        <translation>All</translation>
    </message>
    <message id="all_countries">
        <source>All countries</source>
        <translation>All countries</translation>
    </message>
    <message id="all_countries_count">
        <source>All countries (%1)</source>
        <translation>All countries (%1)</translation>
    </message>
    <message id="all_networks">
        <source>All networks</source>
        <translation>All networks</translation>
    </message>
    <message id="always">
        <source>Always</source>
        <translation>Always</translation>
    </message>
    <message id="always_on_protection">
        <source>Always-on protection</source>
        <translation>Always-on protection</translation>
    </message>
    <message id="another_feedback">
        <source>Send more feedback</source>
        <translation>Send more feedback</translation>
    </message>
    <message id="another_report">
        <source>Send another report</source>
        <translation>Send another report</translation>
    </message>
    <message id="app_version">
        <source>Version %1 (%2)</source>
        <translation>Version %1 (%2)</translation>
    </message>
    <message id="appearance">
        <source>Appearance</source>
        <translation>Appearance</translation>
    </message>
    <message id="appearance_app_icon_location">
        <source>App icon location</source>
        <translation>App icon location</translation>
    </message>
    <message id="appearance_app_icon_location_description">
        <source>Choose where the Varnhold icon appears.</source>
        <translation>Choose where the Varnhold icon appears.</translation>
    </message>
    <message id="appearance_application_display_in">
        <source>Show the app in</source>
        <translation>Show the app in</translation>
    </message>
    <message id="appearance_choose_look">
        <source>Theme</source>
        <translation>Theme</translation>
    </message>
    <message id="appearance_choose_look_description">
        <source>Choose how Varnhold looks.</source>
        <translation>Choose how Varnhold looks.</translation>
    </message>
    <message id="appearance_subtitle">
        <source>Personalize how Varnhold looks and where it appears.</source>
        <translation>Personalize how Varnhold looks and where it appears.</translation>
    </message>
    <message id="appearance_theme_title">
        <source>Theme</source>
        <translation>Theme</translation>
    </message>
    <message id="appearance_title">
        <source>Appearance</source>
        <translation>Appearance</translation>
    </message>
    <message id="attention">
        <source>Attention</source>
        <translation>Attention</translation>
    </message>
    <message id="authentication_error">
        <source>Authentication failed. Please sign in again.</source>
        <translation>Authentication failed. Please sign in again.</translation>
    </message>
    <message id="autoconnect">
        <source>Auto-connect</source>
        <translation>Auto-connect</translation>
    </message>
    <message id="autoconnect_connect_to">
        <source>Connect to</source>
        <translation>Connect to</translation>
    </message>
    <message id="autoconnect_current_network">
        <source>Current network</source>
        <translation>Current network</translation>
    </message>
    <message id="autoconnect_is_active">
        <source>Auto-connect is active</source>
        <translation>Auto-connect is active</translation>
    </message>
    <message id="autoconnect_is_enabled">
        <source>Auto-connect is on</source>
        <translation>Auto-connect is on</translation>
    </message>
    <message id="autoconnect_on">
        <source>Auto-connect on</source>
        <translation>Auto-connect on</translation>
    </message>
    <message id="autoconnect_remove_button">
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message id="autoconnect_restart_required">
        <source>The VPN needs to reconnect to apply this change. Continue?</source>
        <translation>The VPN needs to reconnect to apply this change. Continue?</translation>
    </message>
    <message id="autoconnect_seamless_description">
        <source>Varnhold connects by itself, so you stay protected without thinking about it.</source>
        <translation>Varnhold connects by itself, so you stay protected without thinking about it.</translation>
    </message>
    <message id="autoconnect_settings">
        <source>Auto-connect settings</source>
        <translation>Auto-connect settings</translation>
    </message>
    <message id="autoconnect_switcher_title">
        <source>Connect automatically</source>
        <translation>Connect automatically</translation>
    </message>
    <message id="autoconnect_to">
        <source>Auto-connect to</source>
        <translation>Auto-connect to</translation>
    </message>
    <message id="autoconnect_trusted_networks_title">
        <source>Trusted networks</source>
        <translation>Trusted networks</translation>
    </message>
    <message id="automatically_check_updates">
        <source>Check for updates automatically</source>
        <translation>Check for updates automatically</translation>
    </message>
    <message id="automatically_connects_to">
        <source>Choose when and where the VPN connects automatically.</source>
        <translation>Choose when and where the VPN connects automatically.</translation>
    </message>
    <message id="automatically_select_the_best">
        <source>Automatically select the best server</source>
        <translation>Automatically select the best server</translation>
    </message>
    <message id="both_menu_bar_and_dock">
        <source>Menu bar and Dock</source>
        <translation>Menu bar and Dock</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="cellular">
        <source>Cellular</source>
        <translation>Cellular</translation>
    </message>
    <message id="certificate_error">
        <source>The server certificate could not be verified.</source>
        <translation>The server certificate could not be verified.</translation>
    </message>
    <message id="check_internet_connection">
        <source>Check your internet connection and try again.</source>
        <translation>Check your internet connection and try again.</translation>
    </message>
    <message id="check_out_varnhold">
        <source>Check out Varnhold VPN: %1</source>
        <translation>Check out Varnhold VPN: %1</translation>
    </message>
    <message id="choose_phrase_action">
        <source>Choose a phrase to %1</source>
        <translation>Choose a phrase to %1</translation>
    </message>
    <message id="choose_when_vpn_should_connect_automatically">
        <source>Choose when the VPN should connect automatically.</source>
        <translation>Choose when the VPN should connect automatically.</translation>
    </message>
    <message id="cities_with_count">
        <source>Cities (%1)</source>
        <translation>Cities (%1)</translation>
    </message>
    <message id="clear_tokens">
        <source>Clear tokens</source>
        <translation>Clear tokens</translation>
    </message>
    <message id="configuration_error">
        <source>The VPN configuration could not be saved.</source>
        <translation>The VPN configuration could not be saved.</translation>
    </message>
    <message id="configure_core_app">
        <source>Configure how the app starts and works.</source>
        <translation>Configure how the app starts and works.</translation>
    </message>
    <message id="connect">
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message id="connect_to">
        <source>Connect to %1</source>
        <translation>Connect to %1</translation>
    </message>
    <message id="connect_to_vpn_for_security">
        <source>Connect to the VPN to stay secure.</source>
        <translation>Connect to the VPN to stay secure.</translation>
    </message>
    <message id="connected">
        <source>Connected</source>
        <translation>Connected</translation>
    </message>
    <message id="connected_to">
        <source>Connected to %1</source>
        <translation>Connected to %1</translation>
    </message>
    <message id="connected_to_city_country">
        <source>Connected to %1, %2</source>
        <translation>Connected to %1, %2</translation>
    </message>
    <message id="connecting">
        <source>Connecting</source>
        <translation>Connecting</translation>
    </message>
    <message id="connecting_subtitle">
        <source>Setting up a secure connection…</source>
        <translation>Setting up a secure connection…</translation>
    </message>
    <message id="connecting_to">
        <source>Connecting to %1</source>
        <translation>Connecting to %1</translation>
    </message>
    <message id="connecting_to_the_best">
        <source>Connecting to the best server</source>
        <translation>Connecting to the best server</translation>
    </message>
    <message id="connection_cancelled">
        <source>Connection cancelled</source>
        <translation>Connection cancelled</translation>
    </message>
    <message id="connection_error">
        <source>Connection error: %1</source>
        <translation>Connection error: %1</translation>
    </message>
    <message id="connection_failed">
        <source>Connection failed</source>
        <translation>Connection failed</translation>
    </message>
    <message id="connection_paused">
        <source>Connection paused</source>
        <translation>Connection paused</translation>
    </message>
    <message id="connection_status">
        <source>Connection status</source>
        <translation>Connection status</translation>
    </message>
    <message id="connection_timeout">
        <source>The connection timed out.</source>
        <translation>The connection timed out.</translation>
    </message>
    <message id="contact">
        <source>Contact</source>
        <translation>Contact</translation>
    </message>
    <message id="contact_information">
        <source>Contact information</source>
        <translation>Contact information</translation>
    </message>
    <message id="contact_us">
        <source>Contact us</source>
        <translation>Contact us</translation>
    </message>
    <message id="contact_us_result_account_deleted_button">
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message id="contact_us_result_account_deleted_description">
        <source>Your request was received. Your account and its data will be deleted.</source>
        <translation>Your request was received. Your account and its data will be deleted.</translation>
    </message>
    <message id="contact_us_result_account_deleted_title">
        <source>Deletion requested</source>
        <translation>Deletion requested</translation>
    </message>
    <message id="contact_us_result_feedback_button">
        <source>Back to Settings</source>
        <translation>Back to Settings</translation>
    </message>
    <message id="contact_us_result_feedback_description">
        <source>Thank you! Our team will read your message carefully.</source>
        <translation>Thank you! Our team will read your message carefully.</translation>
    </message>
    <message id="contact_us_result_feedback_title">
        <source>Thanks for your feedback</source>
        <translation>Thanks for your feedback</translation>
    </message>
    <message id="contact_us_result_type_1">
        <source>Connection problem</source>
        <translation>Connection problem</translation>
    </message>
    <message id="contact_us_result_type_2">
        <source>Slow speed</source>
        <translation>Slow speed</translation>
    </message>
    <message id="contact_us_result_type_3">
        <source>Streaming problem</source>
        <translation>Streaming problem</translation>
    </message>
    <message id="contact_us_result_type_4">
        <source>Website not loading</source>
        <translation>Website not loading</translation>
    </message>
    <message id="contact_us_result_type_5">
        <source>Account or billing</source>
        <translation>Account or billing</translation>
    </message>
    <message id="contact_us_result_type_6">
        <source>Something else</source>
        <translation>Something else</translation>
    </message>
    <message id="contribute_description">
        <source>Share anonymous usage data to help us improve Varnhold.</source>
        <translation>Share anonymous usage data to help us improve Varnhold.</translation>
    </message>
    <message id="control_panel">
        <source>Control panel</source>
        <translation>Control panel</translation>
    </message>
    <message id="copied">
        <source>Copied</source>
        <translation>Copied</translation>
    </message>
    <message id="copy_link">
        <source>Copy link</source>
        <translation>Copy link</translation>
    </message>
    <message id="corrupt_access_token">
        <source>Corrupt access token</source>
        <translation>Corrupt access token</translation>
    </message>
    <message id="corrupt_refresh_token">
        <source>Corrupt refresh token</source>
        <translation>Corrupt refresh token</translation>
    </message>
    <message id="count_cities">
        <source>%1 cities</source>
        <translation>%1 cities</translation>
    </message>
    <message id="countries_with_count">
        <source>Countries (%1)</source>
        <translation>Countries (%1)</translation>
    </message>
    <message id="country">
        <source>Country</source>
        <translation>Country</translation>
    </message>
    <message id="create_account">
        <source>Create account</source>
        <translation>Create account</translation>
    </message>
    <message id="create_one">
        <source>Create one</source>
        <translation>Create one</translation>
    </message>
    <message id="create_your_varnhold_account">
        <source>Create your Varnhold account</source>
        <translation>Create your Varnhold account</translation>
    </message>
    <message id="current_session">
        <source>Current session</source>
        <translation>Current session</translation>
    </message>
    <message id="dark">
        <source>Dark</source>
        <translation>Dark</translation>
    </message>
    <message id="dark_theme">
        <source>Dark</source>
        <translation>Dark</translation>
    </message>
    <message id="date_format">
        <source>MMM d, yyyy</source>
        <translation>MMM d, yyyy</translation>
    </message>
    <message id="day_1">
        <source>Mon</source>
        <translation>Mon</translation>
    </message>
    <message id="day_2">
        <source>Tue</source>
        <translation>Tue</translation>
    </message>
    <message id="day_3">
        <source>Wed</source>
        <translation>Wed</translation>
    </message>
    <message id="day_4">
        <source>Thu</source>
        <translation>Thu</translation>
    </message>
    <message id="day_5">
        <source>Fri</source>
        <translation>Fri</translation>
    </message>
    <message id="day_6">
        <source>Sat</source>
        <translation>Sat</translation>
    </message>
    <message id="day_7">
        <source>Sun</source>
        <translation>Sun</translation>
    </message>
    <message id="default">
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message id="default_location">
        <source>Default location</source>
        <translation>Default location</translation>
    </message>
    <message id="delete_account">
        <source>Delete account</source>
        <translation>Delete account</translation>
    </message>
    <message id="delete_account_1">
        <source>Delete the account of </source>
        <translation>Delete the account of </translation>
    </message>
    <message id="delete_account_2">
        <source>This deletes your account and all its data for good. You can't undo this.</source>
        <translation>This deletes your account and all its data for good. You can't undo this.</translation>
    </message>
    <message id="delete_my_account">
        <source>Delete my account</source>
        <translation>Delete my account</translation>
    </message>
    <message id="describe_a_problem">
        <source>Describe a problem</source>
        <translation>Describe a problem</translation>
    </message>
    <message id="describe_your_problem">
        <source>Describe your problem</source>
        <translation>Describe your problem</translation>
    </message>
    <message id="device_limit_reached">
        <source>Device limit reached</source>
        <translation>Device limit reached</translation>
    </message>
    <message id="did_you_receive_an_error">
        <source>Did you receive an error message?</source>
        <translation>Did you receive an error message?</translation>
    </message>
    <message id="disable_autoconnect">
        <source>Turn off auto-connect</source>
        <translation>Turn off auto-connect</translation>
    </message>
    <message id="disconnect">
        <source>Disconnect</source>
        <translation>Disconnect</translation>
    </message>
    <message id="disconnect_from">
        <source>Disconnect from %1</source>
        <translation>Disconnect from %1</translation>
    </message>
    <message id="disconnect_warning">
        <source>Disconnecting now will leave you unprotected.</source>
        <translation>Disconnecting now will leave you unprotected.</translation>
    </message>
    <message id="disconnected">
        <source>Disconnected</source>
        <translation>Disconnected</translation>
    </message>
    <message id="dock_only">
        <source>Dock only</source>
        <translation>Dock only</translation>
    </message>
    <message id="dont_have_an_account">
        <source>Don't have an account?</source>
        <translation>Don't have an account?</translation>
    </message>
    <message id="duration">
        <source>Duration</source>
        <translation>Duration</translation>
    </message>
    <message id="eg_comcast_vodafone">
        <source>e.g. Comcast, Vodafone</source>
        <translation>e.g. Comcast, Vodafone</translation>
    </message>
    <message id="enable_notifications">
        <source>Turn on notifications</source>
        <translation>Turn on notifications</translation>
    </message>
    <message id="error">
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message id="error_launching_app">
        <source>The app could not be started.</source>
        <translation>The app could not be started.</translation>
    </message>
    <message id="failed_to_delete_account">
        <source>We couldn't delete your account. Please try again.</source>
        <translation>We couldn't delete your account. Please try again.</translation>
    </message>
    <message id="failed_to_send_feature_suggestion">
        <source>We couldn't send your suggestion. Please try again.</source>
        <translation>We couldn't send your suggestion. Please try again.</translation>
    </message>
    <message id="failed_to_send_report">
        <source>We couldn't send your report. Please try again.</source>
        <translation>We couldn't send your report. Please try again.</translation>
    </message>
    <message id="fastest_server">
        <source>Fastest server</source>
        <translation>Fastest server</translation>
    </message>
    <message id="friday">
        <source>Friday</source>
        <translation>Friday</translation>
    </message>
    <message id="gateway_connection_cancelled">
        <source>The request to the server was cancelled.</source>
        <translation>The request to the server was cancelled.</translation>
    </message>
    <message id="gateway_connection_error">
        <source>Could not reach the server: %1</source>
        <translation>Could not reach the server: %1</translation>
    </message>
    <message id="gateway_request_timeout">
        <source>The server took too long to respond.</source>
        <translation>The server took too long to respond.</translation>
    </message>
    <message id="general_collect_user_data_description">
        <source>Share anonymous usage data to help improve the app.</source>
        <translation>Share anonymous usage data to help improve the app.</translation>
    </message>
    <message id="general_collect_user_data_title">
        <source>Share usage data</source>
        <translation>Share usage data</translation>
    </message>
    <message id="general_launch_on_startup">
        <source>Launch at login</source>
        <translation>Launch at login</translation>
    </message>
    <message id="general_title">
        <source>General</source>
        <translation>General</translation>
    </message>
    <message id="general_vpn_protocol">
        <source>VPN protocol</source>
        <translation>VPN protocol</translation>
    </message>
    <message id="get_3_free_month">
        <source>Get 3 months free</source>
        <translation>Get 3 months free</translation>
    </message>
    <message id="get_3_month_free">
        <source>Get 3 months free</source>
        <translation>Get 3 months free</translation>
    </message>
    <message id="get_3_months_free">
        <source>Get 3 months free</source>
        <translation>Get 3 months free</translation>
    </message>
    <message id="getting_ip">
        <source>Getting IP…</source>
        <translation>Getting IP…</translation>
    </message>
    <message id="help">
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message id="help_center">
        <source>Help center</source>
        <translation>Help center</translation>
    </message>
    <message id="help_us_improve">
        <source>Help us improve</source>
        <translation>Help us improve</translation>
    </message>
    <message id="help_us_improve_subtitle">
        <source>Tell us what works and what doesn't.</source>
        <translation>Tell us what works and what doesn't.</translation>
    </message>
    <message id="hey_siri_action">
        <source>"Hey Siri, %1"</source>
        <translation>"Hey Siri, %1"</translation>
    </message>
    <message id="home">
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message id="hour">
        <source>hour</source>
        <translation>hour</translation>
    </message>
    <message id="hours">
        <source>hours</source>
        <translation>hours</translation>
    </message>
    <message id="hours_minutes_format">
        <source>%1 h %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message id="how_it_works">
        <source>How it works</source>
        <translation>How it works</translation>
    </message>
    <message id="if_yes_enter_the_exact">
        <source>If so, enter the exact message.</source>
        <translation>If so, enter the exact message.</translation>
    </message>
    <message id="ikev2">
        <source>IKEv2</source>
        <translation>IKEv2</translation>
    </message>
    <message id="information">
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message id="insufficient_privileges">
        <source>You don't have permission to do this.</source>
        <translation>You don't have permission to do this.</translation>
    </message>
    <message id="invalid_gateway_request">
        <source>The request to the server was not valid.</source>
        <translation>The request to the server was not valid.</translation>
    </message>
    <message id="invalid_gateway_response">
        <source>The server sent a response we couldn't read.</source>
        <translation>The server sent a response we couldn't read.</translation>
    </message>
    <message id="invalid_gateway_url">
        <source>The server address is not valid.</source>
        <translation>The server address is not valid.</translation>
    </message>
    <message id="invalid_vpn_configuration">
        <source>The VPN configuration is not valid.</source>
        <translation>The VPN configuration is not valid.</translation>
    </message>
    <message id="ip">
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message id="ip_adress">
        <source>IP address</source>
        <translation>IP address</translation>
    </message>
    <message id="keep_autoconnect">
        <source>Keep auto-connect</source>
        <translation>Keep auto-connect</translation>
    </message>
    <message id="keep_your_device_hidden">
        <source>Keep your device hidden</source>
        <translation>Keep your device hidden</translation>
    </message>
    <message id="keychain_error">
        <source>Your credentials could not be saved securely.</source>
        <translation>Your credentials could not be saved securely.</translation>
    </message>
    <message id="kill_switch">
        <source>Kill switch</source>
        <translation>Kill switch</translation>
    </message>
    <message id="kill_switch_description">
        <source>Not available on Linux yet: traffic outside the VPN is not blocked when it drops.</source>
        <translation>Not available on Linux yet: traffic outside the VPN is not blocked when it drops.</translation>
    </message>
    <message id="killswitch_description">
        <source>The kill switch stops all traffic when the VPN connection drops, so nothing leaks.</source>
        <translation>The kill switch stops all traffic when the VPN connection drops, so nothing leaks.</translation>
    </message>
    <message id="killswitch_invisibility_subtitle">
        <source>Hide your device from others on the same network.</source>
        <translation>Hide your device from others on the same network.</translation>
    </message>
    <message id="killswitch_invisibility_switcher_title">
        <source>Invisibility on local network</source>
        <translation>Invisibility on local network</translation>
    </message>
    <message id="killswitch_subtitle_1">
        <source>Your traffic never leaves the tunnel.</source>
        <translation>Your traffic never leaves the tunnel.</translation>
    </message>
    <message id="killswitch_subtitle_2">
        <source>If the VPN drops, the internet pauses until it's back.</source>
        <translation>If the VPN drops, the internet pauses until it's back.</translation>
    </message>
    <message id="killswitch_switcher_title">
        <source>Kill switch</source>
        <translation>Kill switch</translation>
    </message>
    <message id="killswitch_title">
        <source>Kill switch</source>
        <translation>Kill switch</translation>
    </message>
    <message id="last_7_days_usage">
        <source>Last 7 days</source>
        <translation>Last 7 days</translation>
    </message>
    <message id="learn_more_about_referral">
        <source>Learn more about referrals</source>
        <translation>Learn more about referrals</translation>
    </message>
    <message id="learn_more_referrer">
        <source>Invite friends and you both get free months of Varnhold.</source>
        <translation>Invite friends and you both get free months of Varnhold.</translation>
    </message>
    <message id="lets_activate_your_vpn">
        <source>Let's turn on your VPN</source>
        <translation>Let's turn on your VPN</translation>
    </message>
    <message id="lets_create_it">
        <source>Let's create it</source>
        <translation>Let's create it</translation>
    </message>
    <message id="light">
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message id="light_theme">
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message id="link_opened">
        <source>Link opened</source>
        <translation>Link opened</translation>
    </message>
    <message id="loading">
        <source>Loading…</source>
        <translation>Loading…</translation>
    </message>
    <message id="local_network_description">
        <source>Hide your device from other devices on your local network.</source>
        <translation>Hide your device from other devices on your local network.</translation>
    </message>
    <message id="login">
        <source>Log in</source>
        <translation>Log in</translation>
    </message>
    <message id="login_subtitle">
        <source>Sign in to connect and protect your privacy.</source>
        <translation>Sign in to connect and protect your privacy.</translation>
    </message>
    <message id="login_to_varnhold">
        <source>Log in to Varnhold</source>
        <translation>Log in to Varnhold</translation>
    </message>
    <message id="logout">
        <source>Log out</source>
        <translation>Log out</translation>
    </message>
    <message id="longest_active_session">
        <source>Longest session</source>
        <translation>Longest session</translation>
    </message>
    <message id="make_sure_your_query_is_correct">
        <source>Check the spelling or try another city or country.</source>
        <translation>Check the spelling or try another city or country.</translation>
    </message>
    <message id="make_varnhold_better">
        <source>Help make Varnhold better</source>
        <translation>Help make Varnhold better</translation>
    </message>
    <message id="menu_bar_only">
        <source>Menu bar only</source>
        <translation>Menu bar only</translation>
    </message>
    <message id="mfa">
        <source>Two-factor authentication</source>
        <translation>Two-factor authentication</translation>
    </message>
    <message id="mfa1">
        <source>Add an extra layer of security to your account.</source>
        <translation>Add an extra layer of security to your account.</translation>
    </message>
    <message id="min">
        <source>min</source>
        <translation>min</translation>
    </message>
    <message id="min_5_characters">
        <source>Please enter at least 5 characters.</source>
        <translation>Please enter at least 5 characters.</translation>
    </message>
    <message id="minutes_format">
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message id="monday">
        <source>Monday</source>
        <translation>Monday</translation>
    </message>
    <message id="month">
        <source>Month</source>
        <translation>Month</translation>
    </message>
    <message id="network_error">
        <source>Network error: %1</source>
        <translation>Network error: %1</translation>
    </message>
    <message id="new_version_available_message">
        <source>A new version of Varnhold is available.</source>
        <translation>A new version of Varnhold is available.</translation>
    </message>
    <message id="no_active_connection">
        <source>No active connection</source>
        <translation>No active connection</translation>
    </message>
    <message id="no_available_gateway_servers">
        <source>No servers are available right now. Please try again later.</source>
        <translation>No servers are available right now. Please try again later.</translation>
    </message>
    <message id="no_available_gateways">
        <source>No gateways are available right now.</source>
        <translation>No gateways are available right now.</translation>
    </message>
    <message id="no_internet">
        <source>No internet</source>
        <translation>No internet</translation>
    </message>
    <message id="no_internet_connection">
        <source>No internet connection</source>
        <translation>No internet connection</translation>
    </message>
    <message id="no_internet_when_vpn_is_active">
        <source>Some websites or services may block VPN traffic. Try another server.</source>
        <translation>Some websites or services may block VPN traffic. Try another server.</translation>
    </message>
    <message id="no_internet_when_vpn_is_active_title">
        <source>No internet while the VPN is on</source>
        <translation>No internet while the VPN is on</translation>
    </message>
    <message id="no_matching_locations">
        <source>No matching locations</source>
        <translation>No matching locations</translation>
    </message>
    <message id="no_recent_connections_yet">
        <source>No recent connections yet</source>
        <translation>No recent connections yet</translation>
    </message>
    <message id="no_responsive_gateway_servers">
        <source>None of the servers is responding. Please try again later.</source>
        <translation>None of the servers is responding. Please try again later.</translation>
    </message>
    <message id="no_results">
        <source>No results</source>
        <translation>No results</translation>
    </message>
    <message id="no_servers">
        <source>No servers</source>
        <translation>No servers</translation>
    </message>
    <message id="no_servers_available">
        <source>No servers available</source>
        <translation>No servers available</translation>
    </message>
    <message id="no_servers_found">
        <source>No servers found</source>
        <translation>No servers found</translation>
    </message>
    <message id="not_active">
        <source>Not active</source>
        <translation>Not active</translation>
    </message>
    <message id="not_connected">
        <source>Not connected</source>
        <translation>Not connected</translation>
    </message>
    <message id="not_connected_caps">
        <source>NOT CONNECTED</source>
        <translation>NOT CONNECTED</translation>
    </message>
    <message id="notifications">
        <source>Notifications</source>
        <translation>Notifications</translation>
    </message>
    <message id="notifications_subtitle">
        <source>Get notified about your connection and account.</source>
        <translation>Get notified about your connection and account.</translation>
    </message>
    <message id="off">
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message id="ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="on">
        <source>On</source>
        <translation>On</translation>
    </message>
    <message id="on_cellular_only">
        <source>On cellular only</source>
        <translation>On cellular only</translation>
    </message>
    <message id="on_wifi_only">
        <source>On Wi-Fi only</source>
        <translation>On Wi-Fi only</translation>
    </message>
    <message id="ooops">
        <source>Oops!</source>
        <translation>Oops!</translation>
    </message>
    <message id="open_settings">
        <source>Open Settings</source>
        <translation>Open Settings</translation>
    </message>
    <message id="opening_error">
        <source>The link could not be opened.</source>
        <translation>The link could not be opened.</translation>
    </message>
    <message id="or_share_via">
        <source>Or share via</source>
        <translation>Or share via</translation>
    </message>
    <message id="other_features">
        <source>Other features</source>
        <translation>Other features</translation>
    </message>
    <message id="other_settings">
        <source>Other settings</source>
        <translation>Other settings</translation>
    </message>
    <message id="overview">
        <source>Overview</source>
        <translation>Overview</translation>
    </message>
    <message id="overview_subtitle">
        <source>Your account at a glance.</source>
        <translation>Your account at a glance.</translation>
    </message>
    <message id="overview_view_subtitle">
        <source>Manage your account, security and support.</source>
        <translation>Manage your account, security and support.</translation>
    </message>
    <message id="page_opened_in_default_browser">
        <source>The page opened in your default browser.</source>
        <translation>The page opened in your default browser.</translation>
    </message>
    <message id="pause">
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message id="pause_vpn_connection">
        <source>Pause VPN connection</source>
        <translation>Pause VPN connection</translation>
    </message>
    <message id="paused">
        <source>Paused</source>
        <translation>Paused</translation>
    </message>
    <message id="paused_server_for_seconds">
        <source>%1 paused for %2 seconds</source>
        <translation>%1 paused for %2 seconds</translation>
    </message>
    <message id="please_check_your_internet_connection">
        <source>Please check your internet connection.</source>
        <translation>Please check your internet connection.</translation>
    </message>
    <message id="please_provide_as_much">
        <source>Please give as much detail as you can.</source>
        <translation>Please give as much detail as you can.</translation>
    </message>
    <message id="please_select_an_action">
        <source>Please select an action</source>
        <translation>Please select an action</translation>
    </message>
    <message id="preferred_server">
        <source>Preferred server</source>
        <translation>Preferred server</translation>
    </message>
    <message id="privacy_and_policy">
        <source>Privacy Policy</source>
        <translation>Privacy Policy</translation>
    </message>
    <message id="privacy_policy">
        <source>Privacy Policy</source>
        <translation>Privacy Policy</translation>
    </message>
    <message id="profile">
        <source>Profile</source>
        <translation>Profile</translation>
    </message>
    <message id="profile_reset_complete">
        <source>Profile reset complete</source>
        <translation>Profile reset complete</translation>
    </message>
    <message id="protocol">
        <source>Protocol</source>
        <translation>Protocol</translation>
    </message>
    <message id="quick_connect">
        <source>Quick connect</source>
        <translation>Quick connect</translation>
    </message>
    <message id="rate_varnhold">
        <source>Rate Varnhold</source>
        <translation>Rate Varnhold</translation>
    </message>
    <message id="recent">
        <source>Recent</source>
        <translation>Recent</translation>
    </message>
    <message id="recent_connections">
        <source>Recent connections</source>
        <translation>Recent connections</translation>
    </message>
    <message id="recommended">
        <source>Recommended</source>
        <translation>Recommended</translation>
    </message>
    <message id="refer_a_friend">
        <source>Refer a friend</source>
        <translation>Refer a friend</translation>
    </message>
    <message id="refer_a_friend_subtitle">
        <source>Invite friends and earn free months.</source>
        <translation>Invite friends and earn free months.</translation>
    </message>
    <message id="referral_description">
        <source>You get a free month for every friend who subscribes with your link.</source>
        <translation>You get a free month for every friend who subscribes with your link.</translation>
    </message>
    <message id="referral_hub">
        <source>Referral hub</source>
        <translation>Referral hub</translation>
    </message>
    <message id="referral_step_enjoy_rewards_description">
        <source>Your free months are added to your account automatically.</source>
        <translation>Your free months are added to your account automatically.</translation>
    </message>
    <message id="referral_step_enjoy_rewards_title">
        <source>Enjoy your rewards</source>
        <translation>Enjoy your rewards</translation>
    </message>
    <message id="referral_step_invite_friend_description">
        <source>Share your personal link with friends.</source>
        <translation>Share your personal link with friends.</translation>
    </message>
    <message id="referral_step_invite_friend_step_number">
        <source>Step %1</source>
        <translation>Step %1</translation>
    </message>
    <message id="referral_step_invite_friend_title">
        <source>Invite a friend</source>
        <translation>Invite a friend</translation>
    </message>
    <message id="referral_step_wait_for_subscription_description">
        <source>Your friend signs up and subscribes with your link.</source>
        <translation>Your friend signs up and subscribes with your link.</translation>
    </message>
    <message id="referral_step_wait_for_subscription_title">
        <source>Wait for them to subscribe</source>
        <translation>Wait for them to subscribe</translation>
    </message>
    <message id="refresh_token">
        <source>Refresh token</source>
        <translation>Refresh token</translation>
    </message>
    <message id="remain_invisible_local_network">
        <source>Stay invisible on the local network</source>
        <translation>Stay invisible on the local network</translation>
    </message>
    <message id="remain_invisible_on_the_local">
        <source>Remain invisible on the local network</source>
        <translation>Remain invisible on the local network</translation>
    </message>
    <message id="report_a_problem">
        <source>Report a problem</source>
        <translation>Report a problem</translation>
    </message>
    <message id="reset">
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message id="reset_failed">
        <source>Reset failed</source>
        <translation>Reset failed</translation>
    </message>
    <message id="reset_profile">
        <source>Reset profile</source>
        <translation>Reset profile</translation>
    </message>
    <message id="reset_vpn_profile">
        <source>Reset VPN profile</source>
        <translation>Reset VPN profile</translation>
    </message>
    <message id="resume">
        <source>Resume</source>
        <translation>Resume</translation>
    </message>
    <message id="retry">
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message id="saturday">
        <source>Saturday</source>
        <translation>Saturday</translation>
    </message>
    <message id="search">
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message id="search_country_or_city">
        <source>Search for a country or city</source>
        <translation>Search for a country or city</translation>
    </message>
    <message id="search_results">
        <source>Search results</source>
        <translation>Search results</translation>
    </message>
    <message id="search_servers">
        <source>Search servers</source>
        <translation>Search servers</translation>
    </message>
    <message id="select_gateway">
        <source>Select gateway</source>
        <translation>Select gateway</translation>
    </message>
    <message id="select_server">
        <source>Select server</source>
        <translation>Select server</translation>
    </message>
    <message id="server_selection">
        <source>Server selection</source>
        <translation>Server selection</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="settings_agree_and">
        <source>and</source>
        <translation> and </translation>
    </message>
    <message id="settings_agree_prefix">
        <source>By continuing, you agree to our</source>
        <translation>By continuing, you agree to our </translation>
    </message>
    <message id="settings_agree_suffix">
        <source>.</source>
        <translation>.</translation>
    </message>
    <message id="settings_log_in_to_continue">
        <source>Log in to continue.</source>
        <translation>Log in to continue.</translation>
    </message>
    <message id="settings_not_logged_in_message">
        <source>Log in to see and change your account settings.</source>
        <translation>Log in to see and change your account settings.</translation>
    </message>
    <message id="settings_section_general_subtitle">
        <source>Startup, updates and usage data</source>
        <translation>Startup, updates and usage data</translation>
    </message>
    <message id="settings_section_other_subtitle">
        <source>Notifications and shortcuts</source>
        <translation>Notifications and shortcuts</translation>
    </message>
    <message id="settings_section_vpn_subtitle">
        <source>Protocol, auto-connect and privacy</source>
        <translation>Protocol, auto-connect and privacy</translation>
    </message>
    <message id="settings_subtitle">
        <source>Tell us how we can help.</source>
        <translation>Tell us how we can help.</translation>
    </message>
    <message id="settings_welcome_title">
        <source>Welcome to Varnhold</source>
        <translation>Welcome to Varnhold</translation>
    </message>
    <message id="share">
        <source>Share</source>
        <translation>Share</translation>
    </message>
    <message id="sign_in_to_access">
        <source>Sign in to access this feature.</source>
        <translation>Sign in to access this feature.</translation>
    </message>
    <message id="sign_in_to_access_monitoring">
        <source>Sign in to see your connection statistics.</source>
        <translation>Sign in to see your connection statistics.</translation>
    </message>
    <message id="sign_in_with_apple">
        <source>Sign in with Apple</source>
        <translation>Sign in with Apple</translation>
    </message>
    <message id="sign_in_with_email">
        <source>Sign in with email</source>
        <translation>Sign in with email</translation>
    </message>
    <message id="sign_in_with_google">
        <source>Sign in with Google</source>
        <translation>Sign in with Google</translation>
    </message>
    <message id="sign_up">
        <source>Sign up</source>
        <translation>Sign up</translation>
    </message>
    <message id="siri_shortcuts">
        <source>Siri shortcuts</source>
        <translation>Siri shortcuts</translation>
    </message>
    <message id="siri_shortcuts_subtitle">
        <source>Connect or disconnect with your voice.</source>
        <translation>Connect or disconnect with your voice.</translation>
    </message>
    <message id="size">
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message id="skip">
        <source>Skip</source>
        <translation>Skip</translation>
    </message>
    <message id="smart_connect">
        <source>Smart connect</source>
        <translation>Smart connect</translation>
    </message>
    <message id="something_else">
        <source>Something else</source>
        <translation>Something else</translation>
    </message>
    <message id="something_else_title">
        <source>Tell us what's wrong</source>
        <translation>Tell us what's wrong</translation>
    </message>
    <message id="state_request">
        <source>State request</source>
        <translation>State request</translation>
    </message>
    <message id="statistics">
        <source>Statistics</source>
        <translation>Statistics</translation>
    </message>
    <message id="statistics_subtitle">
        <source>Your VPN usage at a glance.</source>
        <translation>Your VPN usage at a glance.</translation>
    </message>
    <message id="step">
        <source>Step %1</source>
        <translation>Step %1</translation>
    </message>
    <message id="stopped">
        <source>Stopped</source>
        <translation>Stopped</translation>
    </message>
    <message id="submit">
        <source>Submit</source>
        <translation>Submit</translation>
    </message>
    <message id="success">
        <source>Success</source>
        <translation>Success</translation>
    </message>
    <message id="suggest_a_new_feature">
        <source>Suggest a new feature</source>
        <translation>Suggest a new feature</translation>
    </message>
    <message id="suggest_new_feature">
        <source>Suggest a feature</source>
        <translation>Suggest a feature</translation>
    </message>
    <message id="suggest_new_feature_1">
        <source>We'd love to hear your ideas.</source>
        <translation>We'd love to hear your ideas.</translation>
    </message>
    <message id="suggest_new_feature_2">
        <source>What feature would you like to see?*</source>
        <translation>What feature would you like to see?*</translation>
    </message>
    <message id="suggest_new_feature_3">
        <source>Describe your idea…</source>
        <translation>Describe your idea…</translation>
    </message>
    <message id="suggest_new_feature_4">
        <source>Anonymous feedback</source>
        <translation>Anonymous feedback</translation>
    </message>
    <message id="sunday">
        <source>Sunday</source>
        <translation>Sunday</translation>
    </message>
    <message id="switch_to">
        <source>Switch to %1</source>
        <translation>Switch to %1</translation>
    </message>
    <message id="switchable_feature_killswitch_button">
        <source>Turn on kill switch</source>
        <translation>Turn on kill switch</translation>
    </message>
    <message id="switchable_feature_killswitch_screen_title">
        <source>Kill switch</source>
        <translation>Kill switch</translation>
    </message>
    <message id="switchable_feature_killswitch_table_stub">
        <source>The kill switch is not available yet.</source>
        <translation>The kill switch is not available yet.</translation>
    </message>
    <message id="switchable_feature_killswitch_toggle">
        <source>Block traffic without VPN</source>
        <translation>Block traffic without VPN</translation>
    </message>
    <message id="switching">
        <source>Switching</source>
        <translation>Switching</translation>
    </message>
    <message id="switching_to">
        <source>Switching to %1</source>
        <translation>Switching to %1</translation>
    </message>
    <message id="system">
        <source>System</source>
        <translation>System</translation>
    </message>
    <message id="system_extension_error">
        <source>The system VPN component reported an error.</source>
        <translation>The system VPN component reported an error.</translation>
    </message>
    <message id="tell_friends">
        <source>Tell your friends</source>
        <translation>Tell your friends</translation>
    </message>
    <message id="terms_of_service">
        <source>Terms of Service</source>
        <translation>Terms of Service</translation>
    </message>
    <message id="thread_protection">
        <source>Threat protection</source>
        <translation>Threat protection</translation>
    </message>
    <message id="thursday">
        <source>Thursday</source>
        <translation>Thursday</translation>
    </message>
    <message id="today_connection_time">
        <source>Today's connection time</source>
        <translation>Today's connection time</translation>
    </message>
    <message id="today_connections">
        <source>Today's connections</source>
        <translation>Today's connections</translation>
    </message>
    <message id="toggle_debug_info">
        <source>Toggle debug info</source>
        <translation>Toggle debug info</translation>
    </message>
    <message id="token_debug">
        <source>Token debug</source>
        <translation>Token debug</translation>
    </message>
    <message id="too_many_retries">
        <source>Too many attempts. Please wait and try again.</source>
        <translation>Too many attempts. Please wait and try again.</translation>
    </message>
    <message id="trouble_with_streaming">
        <source>Some streaming services block VPNs. Try a server in the service's country.</source>
        <translation>Some streaming services block VPNs. Try a server in the service's country.</translation>
    </message>
    <message id="trouble_with_streaming_services_title">
        <source>Trouble with streaming services</source>
        <translation>Trouble with streaming services</translation>
    </message>
    <message id="trust">
        <source>Trust</source>
        <translation>Trust</translation>
    </message>
    <message id="trusted_networks">
        <source>Trusted networks</source>
        <translation>Trusted networks</translation>
    </message>
    <message id="try_different_search">
        <source>Try a different search</source>
        <translation>Try a different search</translation>
    </message>
    <message id="try_different_search_term">
        <source>Try a different search term.</source>
        <translation>Try a different search term.</translation>
    </message>
    <message id="tuesday">
        <source>Tuesday</source>
        <translation>Tuesday</translation>
    </message>
    <message id="tunnel_timeout">
        <source>The VPN tunnel did not respond in time.</source>
        <translation>The VPN tunnel did not respond in time.</translation>
    </message>
    <message id="type_the_country">
        <source>Type the country</source>
        <translation>Type the country</translation>
    </message>
    <message id="unable_to_connect">
        <source>Unable to connect</source>
        <translation>Unable to connect</translation>
    </message>
    <message id="unable_to_connect_to_vpn_title">
        <source>Can't connect to the VPN</source>
        <translation>Can't connect to the VPN</translation>
    </message>
    <message id="unable_to_reset_vpn_profile">
        <source>The VPN profile could not be reset.</source>
        <translation>The VPN profile could not be reset.</translation>
    </message>
    <message id="unauthorized">
        <source>Not signed in</source>
        <translation>Not signed in</translation>
    </message>
    <message id="unavailable">
        <source>Unavailable</source>
        <translation>Unavailable</translation>
    </message>
    <message id="unexpected_error_scanning">
        <source>Unexpected error while scanning: %1</source>
        <translation>Unexpected error while scanning: %1</translation>
    </message>
    <message id="unknown_error">
        <source>Something went wrong. Please try again.</source>
        <translation>Something went wrong. Please try again.</translation>
    </message>
    <message id="unknown_url">
        <source>Unknown link</source>
        <translation>Unknown link</translation>
    </message>
    <message id="up_to_date">
        <source>Up to date</source>
        <translation>Up to date</translation>
    </message>
    <message id="update_check">
        <source>Check for updates</source>
        <translation>Check for updates</translation>
    </message>
    <message id="update_description">
        <source>Updates bring new features, fixes and better security.</source>
        <translation>Updates bring new features, fixes and better security.</translation>
    </message>
    <message id="update_required_message">
        <source>This version is no longer supported. Please update to keep using Varnhold.</source>
        <translation>This version is no longer supported. Please update to keep using Varnhold.</translation>
    </message>
    <message id="update_to">
        <source>Update to %1</source>
        <translation>Update to %1</translation>
    </message>
    <message id="update_varnhold">
        <source>Update Varnhold</source>
        <translation>Update Varnhold</translation>
    </message>
    <message id="upgrade_now">
        <source>Upgrade now</source>
        <translation>Upgrade now</translation>
    </message>
    <message id="updates">
        <source>Updates</source>
        <translation>Updates</translation>
    </message>
    <message id="usage_time">
        <source>Usage time</source>
        <translation>Usage time</translation>
    </message>
    <message id="use_autoconnect">
        <source>Use auto-connect</source>
        <translation>Use auto-connect</translation>
    </message>
    <message id="use_recommended">
        <source>Use recommended</source>
        <translation>Use recommended</translation>
    </message>
    <message id="use_recommended_protocol">
        <source>Use the recommended protocol</source>
        <translation>Use the recommended protocol</translation>
    </message>
    <message id="use_siri_to_action">
        <source>Use Siri to %1</source>
        <translation>Use Siri to %1</translation>
    </message>
    <message id="varnhold_login">
        <source>Varnhold login</source>
        <translation>Varnhold login</translation>
    </message>
    <message id="version">
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message id="vpn_action">
        <source>%1 VPN</source>
        <translation>%1 VPN</translation>
    </message>
    <message id="vpn_connection">
        <source>VPN connection</source>
        <translation>VPN connection</translation>
    </message>
    <message id="vpn_connection_failed">
        <source>VPN connection failed</source>
        <translation>VPN connection failed</translation>
    </message>
    <message id="vpn_connection_is_unstable">
        <source>If the connection keeps dropping, try another server or protocol.</source>
        <translation>If the connection keeps dropping, try another server or protocol.</translation>
    </message>
    <message id="vpn_connection_is_unstable_title">
        <source>VPN connection is unstable</source>
        <translation>VPN connection is unstable</translation>
    </message>
    <message id="vpn_is_slow">
        <source>Try a server closer to you for better speed.</source>
        <translation>Try a server closer to you for better speed.</translation>
    </message>
    <message id="vpn_is_slow_title">
        <source>VPN is slow</source>
        <translation>VPN is slow</translation>
    </message>
    <message id="vpn_not_configured">
        <source>The VPN is not set up yet.</source>
        <translation>The VPN is not set up yet.</translation>
    </message>
    <message id="vpn_paused">
        <source>VPN paused</source>
        <translation>VPN paused</translation>
    </message>
    <message id="vpn_paused_server">
        <source>VPN paused</source>
        <translation>VPN paused</translation>
    </message>
    <message id="vpn_permission_denied">
        <source>Permission to add the VPN configuration was denied.</source>
        <translation>Permission to add the VPN configuration was denied.</translation>
    </message>
    <message id="vpn_stays_on_but_traffic_goes_outside">
        <source>The VPN stays on, but some traffic goes outside it</source>
        <translation>The VPN stays on, but some traffic goes outside it</translation>
    </message>
    <message id="vpn_will_automatically_resume">
        <source>The VPN will resume automatically.</source>
        <translation>The VPN will resume automatically.</translation>
    </message>
    <message id="warning">
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message id="website_wont_load">
        <source>Try another server, or clear your browser's cache.</source>
        <translation>Try another server, or clear your browser's cache.</translation>
    </message>
    <message id="website_wont_load_title">
        <source>A website won't load</source>
        <translation>A website won't load</translation>
    </message>
    <message id="wednesday">
        <source>Wednesday</source>
        <translation>Wednesday</translation>
    </message>
    <message id="weekly_connection_time">
        <source>Weekly connection time</source>
        <translation>Weekly connection time</translation>
    </message>
    <message id="weekly_session_time">
        <source>Weekly session time</source>
        <translation>Weekly session time</translation>
    </message>
    <message id="welcom_to_varnhold_vpn">
        <source>Welcome to Varnhold VPN</source>
        <translation>Welcome to Varnhold VPN</translation>
    </message>
    <message id="welcome_create_your_account">
        <source>Welcome! Create your account to get started.</source>
        <translation>Welcome! Create your account to get started.</translation>
    </message>
    <message id="what_seems_to_be_the_problem">
        <source>What seems to be the problem?</source>
        <translation>What seems to be the problem?</translation>
    </message>
    <message id="when_autoconnect_is_enable">
        <source>When auto-connect is on, the VPN connects by itself.</source>
        <translation>When auto-connect is on, the VPN connects by itself.</translation>
    </message>
    <message id="where_are_you_located">
        <source>Where are you located?</source>
        <translation>Where are you located?</translation>
    </message>
    <message id="who_is_your_internet_provider">
        <source>Who is your internet provider?</source>
        <translation>Who is your internet provider?</translation>
    </message>
    <message id="wifi">
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message id="would_you_like_to_reset_settings">
        <source>Would you like to reset your settings?</source>
        <translation>Would you like to reset your settings?</translation>
    </message>
    <message id="year">
        <source>Year</source>
        <translation>Year</translation>
    </message>
    <message id="you_are_unprotected">
        <source>You are unprotected</source>
        <translation>You are unprotected</translation>
    </message>
    <message id="you_are_unprotected_subtitle">
        <source>Connect to hide your IP address and encrypt your traffic.</source>
        <translation>Connect to hide your IP address and encrypt your traffic.</translation>
    </message>
    <message id="you_didnt_login">
        <source>You haven't logged in yet.</source>
        <translation>You haven't logged in yet.</translation>
    </message>
    <message id="you_dont_seem_to_have">
        <source>You don't seem to have an internet connection.</source>
        <translation>You don't seem to have an internet connection.</translation>
    </message>
    <message id="your_vpn_connection_will_be_paused">
        <source>Your VPN connection will be paused.</source>
        <translation>Your VPN connection will be paused.</translation>
    </message>
    <message id="your_vpn_profile_has_been_reset">
        <source>Your VPN profile has been reset.</source>
        <translation>Your VPN profile has been reset.</translation>
    </message>
</context>
</TS>
