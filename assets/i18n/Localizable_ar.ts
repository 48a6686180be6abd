<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="en">
<context>
    <name>Localizable</name>
    <message id="account">
        <source>Account</source>
        <translation>الحساب</translation>
    </message>
    <message id="accountinfo_active_services_list_title">
        <source>Active services</source>
        <translation>الخدمات النشطة</translation>
    </message>
    <message id="accountinfo_logout_title">
        <source>Log out</source>
        <translation>تسجيل الخروج</translation>
    </message>
    <message id="accountinfo_multifactor_auth_switcher_title">
        <source>Two-factor authentication</source>
        <translation>المصادقة الثنائية</translation>
    </message>
    <message id="accountinfo_privacy_policy">
        <source>Privacy Policy</source>
        <translation>سياسة الخصوصية</translation>
    </message>
    <message id="accountinfo_terms">
        <source>Terms of Service</source>
        <translation>شروط الخدمة</translation>
    </message>
    <message id="accountinfo_title">
        <source>Account information</source>
        <translation>معلومات الحساب</translation>
    </message>
    <message id="accountinfo_username_title">
        <source>Username</source>
        <translation>اسم المستخدم</translation>
    </message>
    <message id="active">
        <source>Active</source>
        <translation>نشط</translation>
    </message>
    <message id="activity_overview">
        <source>Activity overview</source>
        <translation>نظرة عامة على النشاط</translation>
    </message>
    <message id="alert_state_1">
        <source>Auto-connect will turn the VPN back on. Turn it off to stay disconnected.</source>
        <translation>سيعيد الاتصال التلقائي تشغيل الشبكة الافتراضية. أوقفه لتبقى غير متصل.</translation>
    </message>
    <message id="alert_state_2">
        <source>Auto-connect always uses your default location. Change it in Settings to switch servers.</source>
        <translation>يستخدم الاتصال التلقائي موقعك الافتراضي دائمًا. غيّره من الإعدادات لتبديل الخادم.</translation>
    </message>
    <message id="all">
        <source>All</source>
        <translation>الكل</translation>
    </message>
    <message id="all_countries">
        <source>All countries</source>
        <translation>كل الدول</translation>
    </message>
    <message id="all_countries_count">
        <source>All countries (%1)</source>
        <translation>كل الدول (%1)</translation>
    </message>
    <message id="all_networks">
        <source>All networks</source>
        <translation>كل الشبكات</translation>
    </message>
    <message id="always">
        <source>Always</source>
        <translation>دائمًا</translation>
    </message>
    <message id="always_on_protection">
        <source>Always-on protection</source>
        <translation>حماية دائمة</translation>
    </message>
    <message id="another_feedback">
        <source>Send more feedback</source>
        <translation>إرسال ملاحظات أخرى</translation>
    </message>
    <message id="another_report">
        <source>Send another report</source>
        <translation>إرسال بلاغ آخر</translation>
    </message>
    <message id="app_version">
        <source>Version %1 (%2)</source>
        <translation>الإصدار %1 (%2)</translation>
    </message>
    <message id="appearance">
        <source>Appearance</source>
        <translation>المظهر</translation>
    </message>
    <message id="appearance_app_icon_location">
        <source>App icon location</source>
        <translation>موضع أيقونة التطبيق</translation>
    </message>
    <message id="appearance_app_icon_location_description">
        <source>Choose where the Varnhold icon appears.</source>
        <translation>اختر أين تظهر أيقونة Varnhold.</translation>
    </message>
    <message id="appearance_application_display_in">
        <source>Show the app in</source>
        <translation>عرض التطبيق في</translation>
    </message>
    <message id="appearance_choose_look">
        <source>Theme</source>
        <translation>السمة</translation>
    </message>
    <message id="appearance_choose_look_description">
        <source>Choose how Varnhold looks.</source>
        <translation>اختر شكل Varnhold.</translation>
    </message>
    <message id="appearance_subtitle">
        <source>Personalize how Varnhold looks and where it appears.</source>
        <translation>خصّص شكل Varnhold ومكان ظهوره.</translation>
    </message>
    <message id="appearance_theme_title">
        <source>Theme</source>
        <translation>السمة</translation>
    </message>
    <message id="appearance_title">
        <source>Appearance</source>
        <translation>المظهر</translation>
    </message>
    <message id="attention">
        <source>Attention</source>
        <translation>تنبيه</translation>
    </message>
    <message id="authentication_error">
        <source>Authentication failed. Please sign in again.</source>
        <translation>فشلت المصادقة. يُرجى تسجيل الدخول مجددًا.</translation>
    </message>
    <message id="autoconnect">
        <source>Auto-connect</source>
        <translation>الاتصال التلقائي</translation>
    </message>
    <message id="autoconnect_connect_to">
        <source>Connect to</source>
        <translation>الاتصال بـ</translation>
    </message>
    <message id="autoconnect_current_network">
        <source>Current network</source>
        <translation>الشبكة الحالية</translation>
    </message>
    <message id="autoconnect_is_active">
        <source>Auto-connect is active</source>
        <translation>الاتصال التلقائي نشط</translation>
    </message>
    <message id="autoconnect_is_enabled">
        <source>Auto-connect is on</source>
        <translation>الاتصال التلقائي مفعّل</translation>
    </message>
    <message id="autoconnect_on">
        <source>Auto-connect on</source>
        <translation>تفعيل الاتصال التلقائي على</translation>
    </message>
    <message id="autoconnect_remove_button">
        <source>Remove</source>
        <translation>إزالة</translation>
    </message>
    <message id="autoconnect_restart_required">
        <source>The VPN needs to reconnect to apply this change. Continue?</source>
        <translation>يجب إعادة اتصال الشبكة الافتراضية لتطبيق هذا التغيير. هل تريد المتابعة؟</translation>
    </message>
    <message id="autoconnect_seamless_description">
        <source>Varnhold connects by itself, so you stay protected without thinking about it.</source>
        <translation>يتصل Varnhold من تلقاء نفسه لتبقى محميًا دون أن تفكر في ذلك.</translation>
    </message>
    <message id="autoconnect_settings">
        <source>Auto-connect settings</source>
        <translation>إعدادات الاتصال التلقائي</translation>
    </message>
    <message id="autoconnect_switcher_title">
        <source>Connect automatically</source>
        <translation>الاتصال تلقائيًا</translation>
    </message>
    <message id="autoconnect_to">
        <source>Auto-connect to</source>
        <translation>الاتصال التلقائي بـ</translation>
    </message>
    <message id="autoconnect_trusted_networks_title">
        <source>Trusted networks</source>
        <translation>الشبكات الموثوقة</translation>
    </message>
    <message id="automatically_check_updates">
        <source>Check for updates automatically</source>
        <translation>التحقق من التحديثات تلقائيًا</translation>
    </message>
    <message id="automatically_connects_to">
        <source>Choose when and where the VPN connects automatically.</source>
        <translation>اختر متى وأين تتصل الشبكة الافتراضية تلقائيًا.</translation>
    </message>
    <message id="automatically_select_the_best">
        <source>Automatically select the best server</source>
        <translation>اختيار أفضل خادم تلقائيًا</translation>
    </message>
    <message id="both_menu_bar_and_dock">
        <source>Menu bar and Dock</source>
        <translation>شريط القوائم والشريط السفلي</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message id="cellular">
        <source>Cellular</source>
        <translation>الشبكة الخلوية</translation>
    </message>
    <message id="certificate_error">
        <source>The server certificate could not be verified.</source>
        <translation>تعذّر التحقق من شهادة الخادم.</translation>
    </message>
    <message id="check_internet_connection">
        <source>Check your internet connection and try again.</source>
        <translation>تحقق من اتصالك بالإنترنت ثم حاول مجددًا.</translation>
    </message>
    <message id="check_out_varnhold">
        <source>Check out Varnhold VPN: %1</source>
        <translation>جرّب Varnhold VPN: %1</translation>
    </message>
    <message id="choose_phrase_action">
        <source>Choose a phrase to %1</source>
        <translation>اختر عبارة لـ %1</translation>
    </message>
    <message id="choose_when_vpn_should_connect_automatically">
        <source>Choose when the VPN should connect automatically.</source>
        <translation>اختر متى يجب أن تتصل الشبكة الافتراضية تلقائيًا.</translation>
    </message>
    <message id="cities_with_count">
        <source>Cities (%1)</source>
        <translation>المدن (%1)</translation>
    </message>
    <message id="clear_tokens">
        <source>Clear tokens</source>
        <translation>مسح الرموز</translation>
    </message>
    <message id="configuration_error">
        <source>The VPN configuration could not be saved.</source>
        <translation>تعذّر حفظ إعدادات الشبكة الافتراضية.</translation>
    </message>
    <message id="configure_core_app">
        <source>Configure how the app starts and works.</source>
        <translation>اضبط طريقة بدء التطبيق وعمله.</translation>
    </message>
    <message id="connect">
        <source>Connect</source>
        <translation>اتصال</translation>
    </message>
    <message id="connect_to">
        <source>Connect to %1</source>
        <translation>الاتصال بـ %1</translation>
    </message>
    <message id="connect_to_vpn_for_security">
        <source>Connect to the VPN to stay secure.</source>
        <translation>اتصل بالشبكة الافتراضية لتبقى آمنًا.</translation>
    </message>
    <message id="connected">
        <source>Connected</source>
        <translation>متصل</translation>
    </message>
    <message id="connected_to">
        <source>Connected to %1</source>
        <translation>متصل بـ %1</translation>
    </message>
    <message id="connected_to_city_country">
        <source>Connected to %1, %2</source>
        <translation>متصل بـ %1، %2</translation>
    </message>
    <message id="connecting">
        <source>Connecting</source>
        <translation>جارٍ الاتصال</translation>
    </message>
    <message id="connecting_subtitle">
        <source>Setting up a secure connection…</source>
        <translation>جارٍ إنشاء اتصال آمن…</translation>
    </message>
    <message id="connecting_to">
        <source>Connecting to %1</source>
        <translation>جارٍ الاتصال بـ %1</translation>
    </message>
    <message id="connecting_to_the_best">
        <source>Connecting to the best server</source>
        <translation>جارٍ الاتصال بأفضل خادم</translation>
    </message>
    <message id="connection_cancelled">
        <source>Connection cancelled</source>
        <translation>تم إلغاء الاتصال</translation>
    </message>
    <message id="connection_error">
        <source>Connection error: %1</source>
        <translation>خطأ في الاتصال: %1</translation>
    </message>
    <message id="connection_failed">
        <source>Connection failed</source>
        <translation>فشل الاتصال</translation>
    </message>
    <message id="connection_paused">
        <source>Connection paused</source>
        <translation>الاتصال متوقف مؤقتًا</translation>
    </message>
    <message id="connection_status">
        <source>Connection status</source>
        <translation>حالة الاتصال</translation>
    </message>
    <message id="connection_timeout">
        <source>The connection timed out.</source>
        <translation>انتهت مهلة الاتصال.</translation>
    </message>
    <message id="contact">
        <source>Contact</source>
        <translation>تواصل</translation>
    </message>
    <message id="contact_information">
        <source>Contact information</source>
        <translation>معلومات الاتصال</translation>
    </message>
    <message id="contact_us">
        <source>Contact us</source>
        <translation>تواصل معنا</translation>
    </message>
    <message id="contact_us_result_account_deleted_button">
        <source>Done</source>
        <translation>تم</translation>
    </message>
    <message id="contact_us_result_account_deleted_description">
        <source>Your request was received. Your account and its data will be deleted.</source>
        <translation>تم استلام طلبك. سيُحذف حسابك وبياناته.</translation>
    </message>
    <message id="contact_us_result_account_deleted_title">
        <source>Deletion requested</source>
        <translation>تم طلب الحذف</translation>
    </message>
    <message id="contact_us_result_feedback_button">
        <source>Back to Settings</source>
        <translation>العودة إلى الإعدادات</translation>
    </message>
    <message id="contact_us_result_feedback_description">
        <source>Thank you! Our team will read your message carefully.</source>
        <translation>شكرًا لك! سيقرأ فريقنا رسالتك باهتمام.</translation>
    </message>
    <message id="contact_us_result_feedback_title">
        <source>Thanks for your feedback</source>
        <translation>شكرًا على ملاحظاتك</translation>
    </message>
    <message id="contact_us_result_type_1">
        <source>Connection problem</source>
        <translation>مشكلة في الاتصال</translation>
    </message>
    <message id="contact_us_result_type_2">
        <source>Slow speed</source>
        <translation>بطء في السرعة</translation>
    </message>
    <message id="contact_us_result_type_3">
        <source>Streaming problem</source>
        <translation>مشكلة في البث</translation>
    </message>
    <message id="contact_us_result_type_4">
        <source>Website not loading</source>
        <translation>موقع لا يُفتح</translation>
    </message>
    <message id="contact_us_result_type_5">
        <source>Account or billing</source>
        <translation>الحساب أو الفوترة</translation>
    </message>
    <message id="contact_us_result_type_6">
        <source>Something else</source>
        <translation>أمر آخر</translation>
    </message>
    <message id="contribute_description">
        <source>Share anonymous usage data to help us improve Varnhold.</source>
        <translation>شارك بيانات استخدام مجهولة لمساعدتنا على تحسين Varnhold.</translation>
    </message>
    <message id="control_panel">
        <source>Control panel</source>
        <translation>لوحة التحكم</translation>
    </message>
    <message id="copied">
        <source>Copied</source>
        <translation>تم النسخ</translation>
    </message>
    <message id="copy_link">
        <source>Copy link</source>
        <translation>نسخ الرابط</translation>
    </message>
    <message id="corrupt_access_token">
        <source>Corrupt access token</source>
        <translation>إفساد رمز الوصول</translation>
    </message>
    <message id="corrupt_refresh_token">
        <source>Corrupt refresh token</source>
        <translation>إفساد رمز التحديث</translation>
    </message>
    <message id="count_cities">
        <source>%1 cities</source>
        <translation>%1 مدن</translation>
    </message>
    <message id="countries_with_count">
        <source>Countries (%1)</source>
        <translation>الدول (%1)</translation>
    </message>
    <message id="country">
        <source>Country</source>
        <translation>الدولة</translation>
    </message>
    <message id="create_account">
        <source>Create account</source>
        <translation>إنشاء حساب</translation>
    </message>
    <message id="create_one">
        <source>Create one</source>
        <translation>أنشئ حسابًا</translation>
    </message>
    <message id="create_your_varnhold_account">
        <source>Create your Varnhold account</source>
        <translation>أنشئ حسابك في Varnhold</translation>
    </message>
    <message id="current_session">
        <source>Current session</source>
        <translation>الجلسة الحالية</translation>
    </message>
    <message id="dark">
        <source>Dark</source>
        <translation>داكن</translation>
    </message>
    <message id="dark_theme">
        <source>Dark</source>
        <translation>داكن</translation>
    </message>
    <message id="date_format">
        <source>MMM d, yyyy</source>
        <translation>d MMM yyyy</translation>
    </message>
    <message id="day_1">
        <source>Mon</source>
        <translation>الإثنين</translation>
    </message>
    <message id="day_2">
        <source>Tue</source>
        <translation>الثلاثاء</translation>
    </message>
    <message id="day_3">
        <source>Wed</source>
        <translation>الأربعاء</translation>
    </message>
    <message id="day_4">
        <source>Thu</source>
        <translation>الخميس</translation>
    </message>
    <message id="day_5">
        <source>Fri</source>
        <translation>الجمعة</translation>
    </message>
    <message id="day_6">
        <source>Sat</source>
        <translation>السبت</translation>
    </message>
    <message id="day_7">
        <source>Sun</source>
        <translation>الأحد</translation>
    </message>
    <message id="default">
        <source>Default</source>
        <translation>افتراضي</translation>
    </message>
    <message id="default_location">
        <source>Default location</source>
        <translation>الموقع الافتراضي</translation>
    </message>
    <message id="delete_account">
        <source>Delete account</source>
        <translation>حذف الحساب</translation>
    </message>
    <message id="delete_account_1">
        <source>Delete the account of </source>
        <translation>حذف حساب </translation>
    </message>
    <message id="delete_account_2">
        <source>This deletes your account and all its data for good. You can't undo this.</source>
        <translation>سيؤدي هذا إلى حذف حسابك وكل بياناته نهائيًا، ولا يمكن التراجع عن ذلك.</translation>
    </message>
    <message id="delete_my_account">
        <source>Delete my account</source>
        <translation>حذف حسابي</translation>
    </message>
    <message id="describe_a_problem">
        <source>Describe a problem</source>
        <translation>صف مشكلة</translation>
    </message>
    <message id="describe_your_problem">
        <source>Describe your problem</source>
        <translation>صف مشكلتك</translation>
    </message>
    <message id="device_limit_reached">
        <source>Device limit reached</source>
        <translation>تم بلوغ الحد الأقصى للأجهزة</translation>
    </message>
    <message id="did_you_receive_an_error">
        <source>Did you receive an error message?</source>
        <translation>هل ظهرت لك رسالة خطأ؟</translation>
    </message>
    <message id="disable_autoconnect">
        <source>Turn off auto-connect</source>
        <translation>إيقاف الاتصال التلقائي</translation>
    </message>
    <message id="disconnect">
        <source>Disconnect</source>
        <translation>قطع الاتصال</translation>
    </message>
    <message id="disconnect_from">
        <source>Disconnect from %1</source>
        <translation>قطع الاتصال بـ %1</translation>
    </message>
    <message id="disconnect_warning">
        <source>Disconnecting now will leave you unprotected.</source>
        <translation>قطع الاتصال الآن سيتركك دون حماية.</translation>
    </message>
    <message id="disconnected">
        <source>Disconnected</source>
        <translation>غير متصل</translation>
    </message>
    <message id="dock_only">
        <source>Dock only</source>
        <translation>الشريط السفلي فقط</translation>
    </message>
    <message id="dont_have_an_account">
        <source>Don't have an account?</source>
        <translation>ليس لديك حساب؟</translation>
    </message>
    <message id="duration">
        <source>Duration</source>
        <translation>المدة</translation>
    </message>
    <message id="eg_comcast_vodafone">
        <source>e.g. Comcast, Vodafone</source>
        <translation>مثل: Comcast أو Vodafone</translation>
    </message>
    <message id="enable_notifications">
        <source>Turn on notifications</source>
        <translation>تفعيل الإشعارات</translation>
    </message>
    <message id="error">
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
    <message id="error_launching_app">
        <source>The app could not be started.</source>
        <translation>تعذّر تشغيل التطبيق.</translation>
    </message>
    <message id="failed_to_delete_account">
        <source>We couldn't delete your account. Please try again.</source>
        <translation>تعذّر حذف حسابك. يُرجى المحاولة مجددًا.</translation>
    </message>
    <message id="failed_to_send_feature_suggestion">
        <source>We couldn't send your suggestion. Please try again.</source>
        <translation>تعذّر إرسال اقتراحك. يُرجى المحاولة مجددًا.</translation>
    </message>
    <message id="failed_to_send_report">
        <source>We couldn't send your report. Please try again.</source>
        <translation>تعذّر إرسال بلاغك. يُرجى المحاولة مجددًا.</translation>
    </message>
    <message id="fastest_server">
        <source>Fastest server</source>
        <translation>أسرع خادم</translation>
    </message>
    <message id="friday">
        <source>Friday</source>
        <translation>الجمعة</translation>
    </message>
    <message id="gateway_connection_cancelled">
        <source>The request to the server was cancelled.</source>
        <translation>أُلغي الطلب إلى الخادم.</translation>
    </message>
    <message id="gateway_connection_error">
        <source>Could not reach the server: %1</source>
        <translation>تعذّر الوصول إلى الخادم: %1</translation>
    </message>
    <message id="gateway_request_timeout">
        <source>The server took too long to respond.</source>
        <translation>استغرق الخادم وقتًا طويلًا للرد.</translation>
    </message>
    <message id="general_collect_user_data_description">
        <source>Share anonymous usage data to help improve the app.</source>
        <translation>شارك بيانات استخدام مجهولة للمساعدة في تحسين التطبيق.</translation>
    </message>
    <message id="general_collect_user_data_title">
        <source>Share usage data</source>
        <translation>مشاركة بيانات الاستخدام</translation>
    </message>
    <message id="general_launch_on_startup">
        <source>Launch at login</source>
        <translation>التشغيل عند تسجيل الدخول</translation>
    </message>
    <message id="general_title">
        <source>General</source>
        <translation>عام</translation>
    </message>
    <message id="general_vpn_protocol">
        <source>VPN protocol</source>
        <translation>بروتوكول الشبكة الافتراضية</translation>
    </message>
    <message id="get_3_free_month">
        <source>Get 3 months free</source>
        <translation>احصل على 3 أشهر مجانًا</translation>
    </message>
    <message id="get_3_month_free">
        <source>Get 3 months free</source>
        <translation>احصل على 3 أشهر مجانًا</translation>
    </message>
    <message id="get_3_months_free">
        <source>Get 3 months free</source>
        <translation>احصل على 3 أشهر مجانًا</translation>
    </message>
    <message id="getting_ip">
        <source>Getting IP…</source>
        <translation>جارٍ جلب عنوان IP…</translation>
    </message>
    <message id="help">
        <source>Help</source>
        <translation>مساعدة</translation>
    </message>
    <message id="help_center">
        <source>Help center</source>
        <translation>مركز المساعدة</translation>
    </message>
    <message id="help_us_improve">
        <source>Help us improve</source>
        <translation>ساعدنا على التحسين</translation>
    </message>
    <message id="help_us_improve_subtitle">
        <source>Tell us what works and what doesn't.</source>
        <translation>أخبرنا بما ينجح وما لا ينجح.</translation>
    </message>
    <message id="hey_siri_action">
        <source>"Hey Siri, %1"</source>
        <translation>"يا Siri، %1"</translation>
    </message>
    <message id="home">
        <source>Home</source>
        <translation>الرئيسية</translation>
    </message>
    <message id="hour">
        <source>hour</source>
        <translation>ساعة</translation>
    </message>
    <message id="hours">
        <source>hours</source>
        <translation>ساعات</translation>
    </message>
    <message id="hours_minutes_format">
        <source>%1 h %2 min</source>
        <translation>%1 س %2 د</translation>
    </message>
    <message id="how_it_works">
        <source>How it works</source>
        <translation>كيف يعمل</translation>
    </message>
    <message id="if_yes_enter_the_exact">
        <source>If so, enter the exact message.</source>
        <translation>إن كان كذلك، فأدخل نص الرسالة كما هو.</translation>
    </message>
    <message id="ikev2">
        <source>IKEv2</source>
        <translation>IKEv2</translation>
    </message>
    <message id="information">
        <source>Information</source>
        <translation>معلومات</translation>
    </message>
    <message id="insufficient_privileges">
        <source>You don't have permission to do this.</source>
        <translation>ليست لديك صلاحية للقيام بذلك.</translation>
    </message>
    <message id="invalid_gateway_request">
        <source>The request to the server was not valid.</source>
        <translation>الطلب المرسل إلى الخادم غير صالح.</translation>
    </message>
    <message id="invalid_gateway_response">
        <source>The server sent a response we couldn't read.</source>
        <translation>أرسل الخادم ردًا لم نتمكن من قراءته.</translation>
    </message>
    <message id="invalid_gateway_url">
        <source>The server address is not valid.</source>
        <translation>عنوان الخادم غير صالح.</translation>
    </message>
    <message id="invalid_vpn_configuration">
        <source>The VPN configuration is not valid.</source>
        <translation>إعدادات الشبكة الافتراضية غير صالحة.</translation>
    </message>
    <message id="ip">
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message id="ip_adress">
        <source>IP address</source>
        <translation>عنوان IP</translation>
    </message>
    <message id="keep_autoconnect">
        <source>Keep auto-connect</source>
        <translation>الإبقاء على الاتصال التلقائي</translation>
    </message>
    <message id="keep_your_device_hidden">
        <source>Keep your device hidden</source>
        <translation>أبقِ جهازك مخفيًا</translation>
    </message>
    <message id="keychain_error">
        <source>Your credentials could not be saved securely.</source>
        <translation>تعذّر حفظ بيانات الاعتماد بأمان.</translation>
    </message>
    <message id="kill_switch">
        <source>Kill switch</source>
        <translation>مفتاح الإيقاف الطارئ</translation>
    </message>
    <message id="kill_switch_description">
        <source>Not available on Linux yet: traffic outside the VPN is not blocked when it drops.</source>
        <translation>غير متاح على لينكس بعد: لا تُحظر حركة المرور خارج الشبكة الافتراضية الخاصة عند انقطاعها.</translation>
    </message>
    <message id="killswitch_description">
        <source>The kill switch stops all traffic when the VPN connection drops, so nothing leaks.</source>
        <translation>يوقف مفتاح الإيقاف الطارئ كل الحركة عند انقطاع اتصال الشبكة الافتراضية حتى لا يتسرب شيء.</translation>
    </message>
    <message id="killswitch_invisibility_subtitle">
        <source>Hide your device from others on the same network.</source>
        <translation>أخفِ جهازك عن الآخرين على الشبكة نفسها.</translation>
    </message>
    <message id="killswitch_invisibility_switcher_title">
        <source>Invisibility on local network</source>
        <translation>الإخفاء على الشبكة المحلية</translation>
    </message>
    <message id="killswitch_subtitle_1">
        <source>Your traffic never leaves the tunnel.</source>
        <translation>لا تغادر حركتك النفق أبدًا.</translation>
    </message>
    <message id="killswitch_subtitle_2">
        <source>If the VPN drops, the internet pauses until it's back.</source>
        <translation>إذا انقطعت الشبكة الافتراضية يتوقف الإنترنت حتى تعود.</translation>
    </message>
    <message id="killswitch_switcher_title">
        <source>Kill switch</source>
        <translation>مفتاح الإيقاف الطارئ</translation>
    </message>
    <message id="killswitch_title">
        <source>Kill switch</source>
        <translation>مفتاح الإيقاف الطارئ</translation>
    </message>
    <message id="last_7_days_usage">
        <source>Last 7 days</source>
        <translation>آخر 7 أيام</translation>
    </message>
    <message id="learn_more_about_referral">
        <source>Learn more about referrals</source>
        <translation>اعرف المزيد عن الإحالات</translation>
    </message>
    <message id="learn_more_referrer">
        <source>Invite friends and you both get free months of Varnhold.</source>
        <translation>ادعُ أصدقاءك لتحصلا معًا على أشهر مجانية من Varnhold.</translation>
    </message>
    <message id="lets_activate_your_vpn">
        <source>Let's turn on your VPN</source>
        <translation>لنشغّل شبكتك الافتراضية</translation>
    </message>
    <message id="lets_create_it">
        <source>Let's create it</source>
        <translation>لننشئه</translation>
    </message>
    <message id="light">
        <source>Light</source>
        <translation>فاتح</translation>
    </message>
    <message id="light_theme">
        <source>Light</source>
        <translation>فاتح</translation>
    </message>
    <message id="link_opened">
        <source>Link opened</source>
        <translation>تم فتح الرابط</translation>
    </message>
    <message id="loading">
        <source>Loading…</source>
        <translation>جارٍ التحميل…</translation>
    </message>
    <message id="local_network_description">
        <source>Hide your device from other devices on your local network.</source>
        <translation>أخفِ جهازك عن الأجهزة الأخرى على شبكتك المحلية.</translation>
    </message>
    <message id="login">
        <source>Log in</source>
        <translation>تسجيل الدخول</translation>
    </message>
    <message id="login_subtitle">
        <source>Sign in to connect and protect your privacy.</source>
        <translation>سجّل الدخول لتتصل وتحمي خصوصيتك.</translation>
    </message>
    <message id="login_to_varnhold">
        <source>Log in to Varnhold</source>
        <translation>سجّل الدخول إلى Varnhold</translation>
    </message>
    <message id="logout">
        <source>Log out</source>
        <translation>تسجيل الخروج</translation>
    </message>
    <message id="longest_active_session">
        <source>Longest session</source>
        <translation>أطول جلسة</translation>
    </message>
    <message id="make_sure_your_query_is_correct">
        <source>Check the spelling or try another city or country.</source>
        <translation>تحقق من الكتابة أو جرّب مدينة أو دولة أخرى.</translation>
    </message>
    <message id="make_varnhold_better">
        <source>Help make Varnhold better</source>
        <translation>ساعد في تحسين Varnhold</translation>
    </message>
    <message id="menu_bar_only">
        <source>Menu bar only</source>
        <translation>شريط القوائم فقط</translation>
    </message>
    <message id="mfa">
        <source>Two-factor authentication</source>
        <translation>المصادقة الثنائية</translation>
    </message>
    <message id="mfa1">
        <source>Add an extra layer of security to your account.</source>
        <translation>أضف طبقة أمان إضافية إلى حسابك.</translation>
    </message>
    <message id="min">
        <source>min</source>
        <translation>دقيقة</translation>
    </message>
    <message id="min_5_characters">
        <source>Please enter at least 5 characters.</source>
        <translation>يُرجى إدخال 5 أحرف على الأقل.</translation>
    </message>
    <message id="minutes_format">
        <source>%1 min</source>
        <translation>%1 د</translation>
    </message>
    <message id="monday">
        <source>Monday</source>
        <translation>الإثنين</translation>
    </message>
    <message id="month">
        <source>Month</source>
        <translation>شهر</translation>
    </message>
    <message id="network_error">
        <source>Network error: %1</source>
        <translation>خطأ في الشبكة: %1</translation>
    </message>
    <message id="new_version_available_message">
        <source>A new version of Varnhold is available.</source>
        <translation>يتوفر إصدار جديد من Varnhold.</translation>
    </message>
    <message id="no_active_connection">
        <source>No active connection</source>
        <translation>لا يوجد اتصال نشط</translation>
    </message>
    <message id="no_available_gateway_servers">
        <source>No servers are available right now. Please try again later.</source>
        <translation>لا تتوفر خوادم حاليًا. يُرجى المحاولة لاحقًا.</translation>
    </message>
    <message id="no_available_gateways">
        <source>No gateways are available right now.</source>
        <translation>لا تتوفر بوابات حاليًا.</translation>
    </message>
    <message id="no_internet">
        <source>No internet</source>
        <translation>لا يوجد إنترنت</translation>
    </message>
    <message id="no_internet_connection">
        <source>No internet connection</source>
        <translation>لا يوجد اتصال بالإنترنت</translation>
    </message>
    <message id="no_internet_when_vpn_is_active">
        <source>Some websites or services may block VPN traffic. Try another server.</source>
        <translation>قد تحجب بعض المواقع أو الخدمات حركة الشبكة الافتراضية. جرّب خادمًا آخر.</translation>
    </message>
    <message id="no_internet_when_vpn_is_active_title">
        <source>No internet while the VPN is on</source>
        <translation>لا يوجد إنترنت أثناء تشغيل الشبكة الافتراضية</translation>
    </message>
    <message id="no_matching_locations">
        <source>No matching locations</source>
        <translation>لا توجد مواقع مطابقة</translation>
    </message>
    <message id="no_recent_connections_yet">
        <source>No recent connections yet</source>
        <translation>لا توجد اتصالات حديثة بعد</translation>
    </message>
    <message id="no_responsive_gateway_servers">
        <source>None of the servers is responding. Please try again later.</source>
        <translation>لا يستجيب أي من الخوادم. يُرجى المحاولة لاحقًا.</translation>
    </message>
    <message id="no_results">
        <source>No results</source>
        <translation>لا توجد نتائج</translation>
    </message>
    <message id="no_servers">
        <source>No servers</source>
        <translation>لا توجد خوادم</translation>
    </message>
    <message id="no_servers_available">
        <source>No servers available</source>
        <translation>لا تتوفر خوادم</translation>
    </message>
    <message id="no_servers_found">
        <source>No servers found</source>
        <translation>لم يُعثر على خوادم</translation>
    </message>
    <message id="not_active">
        <source>Not active</source>
        <translation>غير نشط</translation>
    </message>
    <message id="not_connected">
        <source>Not connected</source>
        <translation>غير متصل</translation>
    </message>
    <message id="not_connected_caps">
        <source>NOT CONNECTED</source>
        <translation>غير متصل</translation>
    </message>
    <message id="notifications">
        <source>Notifications</source>
        <translation>الإشعارات</translation>
    </message>
    <message id="notifications_subtitle">
        <source>Get notified about your connection and account.</source>
        <translation>احصل على إشعارات بشأن اتصالك وحسابك.</translation>
    </message>
    <message id="off">
        <source>Off</source>
        <translation>متوقف</translation>
    </message>
    <message id="ok">
        <source>OK</source>
        <translation>حسنًا</translation>
    </message>
    <message id="on">
        <source>On</source>
        <translation>مفعّل</translation>
    </message>
    <message id="on_cellular_only">
        <source>On cellular only</source>
        <translation>على الشبكة الخلوية فقط</translation>
    </message>
    <message id="on_wifi_only">
        <source>On Wi-Fi only</source>
        <translation>على Wi-Fi فقط</translation>
    </message>
    <message id="ooops">
        <source>Oops!</source>
        <translation>عذرًا!</translation>
    </message>
    <message id="open_settings">
        <source>Open Settings</source>
        <translation>فتح الإعدادات</translation>
    </message>
    <message id="opening_error">
        <source>The link could not be opened.</source>
        <translation>تعذّر فتح الرابط.</translation>
    </message>
    <message id="or_share_via">
        <source>Or share via</source>
        <translation>أو شارك عبر</translation>
    </message>
    <message id="other_features">
        <source>Other features</source>
        <translation>ميزات أخرى</translation>
    </message>
    <message id="other_settings">
        <source>Other settings</source>
        <translation>إعدادات أخرى</translation>
    </message>
    <message id="overview">
        <source>Overview</source>
        <translation>نظرة عامة</translation>
    </message>
    <message id="overview_subtitle">
        <source>Your account at a glance.</source>
        <translation>حسابك في لمحة.</translation>
    </message>
    <message id="overview_view_subtitle">
        <source>Manage your account, security and support.</source>
        <translation>أدِر حسابك وأمانه والدعم.</translation>
    </message>
    <message id="page_opened_in_default_browser">
        <source>The page opened in your default browser.</source>
        <translation>فُتحت الصفحة في متصفحك الافتراضي.</translation>
    </message>
    <message id="pause">
        <source>Pause</source>
        <translation>إيقاف مؤقت</translation>
    </message>
    <message id="pause_vpn_connection">
        <source>Pause VPN connection</source>
        <translation>إيقاف اتصال الشبكة الافتراضية مؤقتًا</translation>
    </message>
    <message id="paused">
        <source>Paused</source>
        <translation>متوقف مؤقتًا</translation>
    </message>
    <message id="paused_server_for_seconds">
        <source>%1 paused for %2 seconds</source>
        <translation>%1 متوقف مؤقتًا لمدة %2 ثانية</translation>
    </message>
    <message id="please_check_your_internet_connection">
        <source>Please check your internet connection.</source>
        <translation>يُرجى التحقق من اتصالك بالإنترنت.</translation>
    </message>
    <message id="please_provide_as_much">
        <source>Please give as much detail as you can.</source>
        <translation>يُرجى تقديم أكبر قدر ممكن من التفاصيل.</translation>
    </message>
    <message id="please_select_an_action">
        <source>Please select an action</source>
        <translation>يُرجى اختيار إجراء</translation>
    </message>
    <message id="preferred_server">
        <source>Preferred server</source>
        <translation>الخادم المفضّل</translation>
    </message>
    <message id="privacy_and_policy">
        <source>Privacy Policy</source>
        <translation>سياسة الخصوصية</translation>
    </message>
    <message id="privacy_policy">
        <source>Privacy Policy</source>
        <translation>سياسة الخصوصية</translation>
    </message>
    <message id="profile">
        <source>Profile</source>
        <translation>الملف الشخصي</translation>
    </message>
    <message id="profile_reset_complete">
        <source>Profile reset complete</source>
        <translation>اكتملت إعادة ضبط الملف</translation>
    </message>
    <message id="protocol">
        <source>Protocol</source>
        <translation>البروتوكول</translation>
    </message>
    <message id="quick_connect">
        <source>Quick connect</source>
        <translation>اتصال سريع</translation>
    </message>
    <message id="rate_varnhold">
        <source>Rate Varnhold</source>
        <translation>قيّم Varnhold</translation>
    </message>
    <message id="recent">
        <source>Recent</source>
        <translation>الأخيرة</translation>
    </message>
    <message id="recent_connections">
        <source>Recent connections</source>
        <translation>الاتصالات الأخيرة</translation>
    </message>
    <message id="recommended">
        <source>Recommended</source>
        <translation>موصى به</translation>
    </message>
    <message id="refer_a_friend">
        <source>Refer a friend</source>
        <translation>ادعُ صديقًا</translation>
    </message>
    <message id="refer_a_friend_subtitle">
        <source>Invite friends and earn free months.</source>
        <translation>ادعُ أصدقاءك واربح أشهرًا مجانية.</translation>
    </message>
    <message id="referral_description">
        <source>You get a free month for every friend who subscribes with your link.</source>
        <translation>تحصل على شهر مجاني عن كل صديق يشترك عبر رابطك.</translation>
    </message>
    <message id="referral_hub">
        <source>Referral hub</source>
        <translation>مركز الإحالات</translation>
    </message>
    <message id="referral_step_enjoy_rewards_description">
        <source>Your free months are added to your account automatically.</source>
        <translation>تُضاف أشهرك المجانية إلى حسابك تلقائيًا.</translation>
    </message>
    <message id="referral_step_enjoy_rewards_title">
        <source>Enjoy your rewards</source>
        <translation>استمتع بمكافآتك</translation>
    </message>
    <message id="referral_step_invite_friend_description">
        <source>Share your personal link with friends.</source>
        <translation>شارك رابطك الشخصي مع أصدقائك.</translation>
    </message>
    <message id="referral_step_invite_friend_step_number">
        <source>Step %1</source>
        <translation>الخطوة %1</translation>
    </message>
    <message id="referral_step_invite_friend_title">
        <source>Invite a friend</source>
        <translation>ادعُ صديقًا</translation>
    </message>
    <message id="referral_step_wait_for_subscription_description">
        <source>Your friend signs up and subscribes with your link.</source>
        <translation>يسجّل صديقك ويشترك عبر رابطك.</translation>
    </message>
    <message id="referral_step_wait_for_subscription_title">
        <source>Wait for them to subscribe</source>
        <translation>انتظر اشتراكه</translation>
    </message>
    <message id="refresh_token">
        <source>Refresh token</source>
        <translation>تحديث الرمز</translation>
    </message>
    <message id="remain_invisible_local_network">
        <source>Stay invisible on the local network</source>
        <translation>ابقَ مخفيًا على الشبكة المحلية</translation>
    </message>
    <message id="remain_invisible_on_the_local">
        <source>Remain invisible on the local network</source>
        <translation>البقاء مخفيًا على الشبكة المحلية</translation>
    </message>
    <message id="report_a_problem">
        <source>Report a problem</source>
        <translation>الإبلاغ عن مشكلة</translation>
    </message>
    <message id="reset">
        <source>Reset</source>
        <translation>إعادة ضبط</translation>
    </message>
    <message id="reset_failed">
        <source>Reset failed</source>
        <translation>فشلت إعادة الضبط</translation>
    </message>
    <message id="reset_profile">
        <source>Reset profile</source>
        <translation>إعادة ضبط الملف</translation>
    </message>
    <message id="reset_vpn_profile">
        <source>Reset VPN profile</source>
        <translation>إعادة ضبط ملف الشبكة الافتراضية</translation>
    </message>
    <message id="resume">
        <source>Resume</source>
        <translation>استئناف</translation>
    </message>
    <message id="retry">
        <source>Retry</source>
        <translation>إعادة المحاولة</translation>
    </message>
    <message id="saturday">
        <source>Saturday</source>
        <translation>السبت</translation>
    </message>
    <message id="search">
        <source>Search</source>
        <translation>بحث</translation>
    </message>
    <message id="search_country_or_city">
        <source>Search for a country or city</source>
        <translation>ابحث عن دولة أو مدينة</translation>
    </message>
    <message id="search_results">
        <source>Search results</source>
        <translation>نتائج البحث</translation>
    </message>
    <message id="search_servers">
        <source>Search servers</source>
        <translation>البحث في الخوادم</translation>
    </message>
    <message id="select_gateway">
        <source>Select gateway</source>
        <translation>اختيار البوابة</translation>
    </message>
    <message id="select_server">
        <source>Select server</source>
        <translation>اختيار الخادم</translation>
    </message>
    <message id="server_selection">
        <source>Server selection</source>
        <translation>اختيار الخادم</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>الإعدادات</translation>
    </message>
    <message id="settings_agree_and">
        <source>and</source>
        <translation> و</translation>
    </message>
    <message id="settings_agree_prefix">
        <source>By continuing, you agree to our</source>
        <translation>بالمتابعة، فإنك توافق على </translation>
    </message>
    <message id="settings_agree_suffix">
        <source>.</source>
        <translation>.</translation>
    </message>
    <message id="settings_log_in_to_continue">
        <source>Log in to continue.</source>
        <translation>سجّل الدخول للمتابعة.</translation>
    </message>
    <message id="settings_not_logged_in_message">
        <source>Log in to see and change your account settings.</source>
        <translation>سجّل الدخول لعرض إعدادات حسابك وتغييرها.</translation>
    </message>
    <message id="settings_section_general_subtitle">
        <source>Startup, updates and usage data</source>
        <translation>بدء التشغيل والتحديثات وبيانات الاستخدام</translation>
    </message>
    <message id="settings_section_other_subtitle">
        <source>Notifications and shortcuts</source>
        <translation>الإشعارات والاختصارات</translation>
    </message>
    <message id="settings_section_vpn_subtitle">
        <source>Protocol, auto-connect and privacy</source>
        <translation>البروتوكول والاتصال التلقائي والخصوصية</translation>
    </message>
    <message id="settings_subtitle">
        <source>Tell us how we can help.</source>
        <translation>أخبرنا كيف يمكننا المساعدة.</translation>
    </message>
    <message id="settings_welcome_title">
        <source>Welcome to Varnhold</source>
        <translation>مرحبًا بك في Varnhold</translation>
    </message>
    <message id="share">
        <source>Share</source>
        <translation>مشاركة</translation>
    </message>
    <message id="sign_in_to_access">
        <source>Sign in to access this feature.</source>
        <translation>سجّل الدخول للوصول إلى هذه الميزة.</translation>
    </message>
    <message id="sign_in_to_access_monitoring">
        <source>Sign in to see your connection statistics.</source>
        <translation>سجّل الدخول لعرض إحصاءات اتصالك.</translation>
    </message>
    <message id="sign_in_with_apple">
        <source>Sign in with Apple</source>
        <translation>تسجيل الدخول عبر Apple</translation>
    </message>
    <message id="sign_in_with_email">
        <source>Sign in with email</source>
        <translation>تسجيل الدخول بالبريد الإلكتروني</translation>
    </message>
    <message id="sign_in_with_google">
        <source>Sign in with Google</source>
        <translation>تسجيل الدخول عبر Google</translation>
    </message>
    <message id="sign_up">
        <source>Sign up</source>
        <translation>إنشاء حساب</translation>
    </message>
    <message id="siri_shortcuts">
        <source>Siri shortcuts</source>
        <translation>اختصارات Siri</translation>
    </message>
    <message id="siri_shortcuts_subtitle">
        <source>Connect or disconnect with your voice.</source>
        <translation>اتصل أو اقطع الاتصال بصوتك.</translation>
    </message>
    <message id="size">
        <source>Size</source>
        <translation>الحجم</translation>
    </message>
    <message id="skip">
        <source>Skip</source>
        <translation>تخطٍّ</translation>
    </message>
    <message id="smart_connect">
        <source>Smart connect</source>
        <translation>اتصال ذكي</translation>
    </message>
    <message id="something_else">
        <source>Something else</source>
        <translation>أمر آخر</translation>
    </message>
    <message id="something_else_title">
        <source>Tell us what's wrong</source>
        <translation>أخبرنا بما حدث</translation>
    </message>
    <message id="state_request">
        <source>State request</source>
        <translation>طلب الحالة</translation>
    </message>
    <message id="statistics">
        <source>Statistics</source>
        <translation>الإحصاءات</translation>
    </message>
    <message id="statistics_subtitle">
        <source>Your VPN usage at a glance.</source>
        <translation>استخدامك للشبكة الافتراضية في لمحة.</translation>
    </message>
    <message id="step">
        <source>Step %1</source>
        <translation>الخطوة %1</translation>
    </message>
    <message id="stopped">
        <source>Stopped</source>
        <translation>متوقف</translation>
    </message>
    <message id="submit">
        <source>Submit</source>
        <translation>إرسال</translation>
    </message>
    <message id="success">
        <source>Success</source>
        <translation>تم بنجاح</translation>
    </message>
    <message id="suggest_a_new_feature">
        <source>Suggest a new feature</source>
        <translation>اقترح ميزة جديدة</translation>
    </message>
    <message id="suggest_new_feature">
        <source>Suggest a feature</source>
        <translation>اقترح ميزة</translation>
    </message>
    <message id="suggest_new_feature_1">
        <source>We'd love to hear your ideas.</source>
        <translation>يسعدنا سماع أفكارك.</translation>
    </message>
    <message id="suggest_new_feature_2">
        <source>What feature would you like to see?*</source>
        <translation>ما الميزة التي تودّ رؤيتها؟*</translation>
    </message>
    <message id="suggest_new_feature_3">
        <source>Describe your idea…</source>
        <translation>صف فكرتك…</translation>
    </message>
    <message id="suggest_new_feature_4">
        <source>Anonymous feedback</source>
        <translation>إرسال دون ذكر الهوية</translation>
    </message>
    <message id="sunday">
        <source>Sunday</source>
        <translation>الأحد</translation>
    </message>
    <message id="switch_to">
        <source>Switch to %1</source>
        <translation>التبديل إلى %1</translation>
    </message>
    <message id="switchable_feature_killswitch_button">
        <source>Turn on kill switch</source>
        <translation>تفعيل مفتاح الإيقاف الطارئ</translation>
    </message>
    <message id="switchable_feature_killswitch_screen_title">
        <source>Kill switch</source>
        <translation>مفتاح الإيقاف الطارئ</translation>
    </message>
    <message id="switchable_feature_killswitch_table_stub">
        <source>The kill switch is not available yet.</source>
        <translation>مفتاح الإيقاف الطارئ غير متاح بعد.</translation>
    </message>
    <message id="switchable_feature_killswitch_toggle">
        <source>Block traffic without VPN</source>
        <translation>حجب الحركة دون الشبكة الافتراضية</translation>
    </message>
    <message id="switching">
        <source>Switching</source>
        <translation>جارٍ التبديل</translation>
    </message>
    <message id="switching_to">
        <source>Switching to %1</source>
        <translation>جارٍ التبديل إلى %1</translation>
    </message>
    <message id="system">
        <source>System</source>
        <translation>النظام</translation>
    </message>
    <message id="system_extension_error">
        <source>The system VPN component reported an error.</source>
        <translation>أبلغ مكوّن الشبكة الافتراضية في النظام عن خطأ.</translation>
    </message>
    <message id="tell_friends">
        <source>Tell your friends</source>
        <translation>أخبر أصدقاءك</translation>
    </message>
    <message id="terms_of_service">
        <source>Terms of Service</source>
        <translation>شروط الخدمة</translation>
    </message>
    <message id="thread_protection">
        <source>Threat protection</source>
        <translation>الحماية من التهديدات</translation>
    </message>
    <message id="thursday">
        <source>Thursday</source>
        <translation>الخميس</translation>
    </message>
    <message id="today_connection_time">
        <source>Today's connection time</source>
        <translation>مدة الاتصال اليوم</translation>
    </message>
    <message id="today_connections">
        <source>Today's connections</source>
        <translation>اتصالات اليوم</translation>
    </message>
    <message id="toggle_debug_info">
        <source>Toggle debug info</source>
        <translation>إظهار معلومات التصحيح أو إخفاؤها</translation>
    </message>
    <message id="token_debug">
        <source>Token debug</source>
        <translation>تصحيح الرموز</translation>
    </message>
    <message id="too_many_retries">
        <source>Too many attempts. Please wait and try again.</source>
        <translation>محاولات كثيرة جدًا. يُرجى الانتظار ثم المحاولة مجددًا.</translation>
    </message>
    <message id="trouble_with_streaming">
        <source>Some streaming services block VPNs. Try a server in the service's country.</source>
        <translation>تحجب بعض خدمات البث الشبكات الافتراضية. جرّب خادمًا في بلد الخدمة.</translation>
    </message>
    <message id="trouble_with_streaming_services_title">
        <source>Trouble with streaming services</source>
        <translation>مشكلة في خدمات البث</translation>
    </message>
    <message id="trust">
        <source>Trust</source>
        <translation>ثقة</translation>
    </message>
    <message id="trusted_networks">
        <source>Trusted networks</source>
        <translation>الشبكات الموثوقة</translation>
    </message>
    <message id="try_different_search">
        <source>Try a different search</source>
        <translation>جرّب بحثًا مختلفًا</translation>
    </message>
    <message id="try_different_search_term">
        <source>Try a different search term.</source>
        <translation>جرّب كلمة بحث مختلفة.</translation>
    </message>
    <message id="tuesday">
        <source>Tuesday</source>
        <translation>الثلاثاء</translation>
    </message>
    <message id="tunnel_timeout">
        <source>The VPN tunnel did not respond in time.</source>
        <translation>لم يستجب نفق الشبكة الافتراضية في الوقت المحدد.</translation>
    </message>
    <message id="type_the_country">
        <source>Type the country</source>
        <translation>اكتب اسم الدولة</translation>
    </message>
    <message id="unable_to_connect">
        <source>Unable to connect</source>
        <translation>تعذّر الاتصال</translation>
    </message>
    <message id="unable_to_connect_to_vpn_title">
        <source>Can't connect to the VPN</source>
        <translation>لا يمكن الاتصال بالشبكة الافتراضية</translation>
    </message>
    <message id="unable_to_reset_vpn_profile">
        <source>The VPN profile could not be reset.</source>
        <translation>تعذّرت إعادة ضبط ملف الشبكة الافتراضية.</translation>
    </message>
    <message id="unauthorized">
        <source>Not signed in</source>
        <translation>لم تسجّل الدخول</translation>
    </message>
    <message id="unavailable">
        <source>Unavailable</source>
        <translation>غير متاح</translation>
    </message>
    <message id="unexpected_error_scanning">
        <source>Unexpected error while scanning: %1</source>
        <translation>خطأ غير متوقع أثناء الفحص: %1</translation>
    </message>
    <message id="unknown_error">
        <source>Something went wrong. Please try again.</source>
        <translation>حدث خطأ ما. يُرجى المحاولة مجددًا.</translation>
    </message>
    <message id="unknown_url">
        <source>Unknown link</source>
        <translation>رابط غير معروف</translation>
    </message>
    <message id="up_to_date">
        <source>Up to date</source>
        <translation>محدّث</translation>
    </message>
    <message id="update_check">
        <source>Check for updates</source>
        <translation>التحقق من التحديثات</translation>
    </message>
    <message id="update_description">
        <source>Updates bring new features, fixes and better security.</source>
        <translation>تجلب التحديثات ميزات جديدة وإصلاحات وأمانًا أفضل.</translation>
    </message>
    <message id="update_required_message">
        <source>This version is no longer supported. Please update to keep using Varnhold.</source>
        <translation>لم يعد هذا الإصدار مدعومًا. يُرجى التحديث لمواصلة استخدام Varnhold.</translation>
    </message>
    <message id="update_to">
        <source>Update to %1</source>
        <translation>التحديث إلى %1</translation>
    </message>
    <message id="update_varnhold">
        <source>Update Varnhold</source>
        <translation>تحديث Varnhold</translation>
    </message>
    <message id="upgrade_now">
        <source>Upgrade now</source>
        <translation>حدّث الآن</translation>
    </message>
    <message id="updates">
        <source>Updates</source>
        <translation>التحديثات</translation>
    </message>
    <message id="usage_time">
        <source>Usage time</source>
        <translation>مدة الاستخدام</translation>
    </message>
    <message id="use_autoconnect">
        <source>Use auto-connect</source>
        <translation>استخدام الاتصال التلقائي</translation>
    </message>
    <message id="use_recommended">
        <source>Use recommended</source>
        <translation>استخدام الموصى به</translation>
    </message>
    <message id="use_recommended_protocol">
        <source>Use the recommended protocol</source>
        <translation>استخدام البروتوكول الموصى به</translation>
    </message>
    <message id="use_siri_to_action">
        <source>Use Siri to %1</source>
        <translation>استخدم Siri لـ%1</translation>
    </message>
    <message id="varnhold_login">
        <source>Varnhold login</source>
        <translation>تسجيل الدخول إلى Varnhold</translation>
    </message>
    <message id="version">
        <source>Version</source>
        <translation>الإصدار</translation>
    </message>
    <message id="vpn_action">
        <source>%1 VPN</source>
        <translation>%1 الشبكة الافتراضية</translation>
    </message>
    <message id="vpn_connection">
        <source>VPN connection</source>
        <translation>اتصال الشبكة الافتراضية</translation>
    </message>
    <message id="vpn_connection_failed">
        <source>VPN connection failed</source>
        <translation>فشل اتصال الشبكة الافتراضية</translation>
    </message>
    <message id="vpn_connection_is_unstable">
        <source>If the connection keeps dropping, try another server or protocol.</source>
        <translation>إذا استمر انقطاع الاتصال، فجرّب خادمًا أو بروتوكولًا آخر.</translation>
    </message>
    <message id="vpn_connection_is_unstable_title">
        <source>VPN connection is unstable</source>
        <translation>اتصال الشبكة الافتراضية غير مستقر</translation>
    </message>
    <message id="vpn_is_slow">
        <source>Try a server closer to you for better speed.</source>
        <translation>جرّب خادمًا أقرب إليك للحصول على سرعة أفضل.</translation>
    </message>
    <message id="vpn_is_slow_title">
        <source>VPN is slow</source>
        <translation>الشبكة الافتراضية بطيئة</translation>
    </message>
    <message id="vpn_not_configured">
        <source>The VPN is not set up yet.</source>
        <translation>لم يتم إعداد الشبكة الافتراضية بعد.</translation>
    </message>
    <message id="vpn_paused">
        <source>VPN paused</source>
        <translation>الشبكة الافتراضية متوقفة مؤقتًا</translation>
    </message>
    <message id="vpn_paused_server">
        <source>VPN paused</source>
        <translation>الشبكة الافتراضية متوقفة مؤقتًا</translation>
    </message>
    <message id="vpn_permission_denied">
        <source>Permission to add the VPN configuration was denied.</source>
        <translation>تم رفض إذن إضافة إعدادات الشبكة الافتراضية.</translation>
    </message>
    <message id="vpn_stays_on_but_traffic_goes_outside">
        <source>The VPN stays on, but some traffic goes outside it</source>
        <translation>تبقى الشبكة الافتراضية قيد التشغيل لكن بعض الحركة تمر خارجها</translation>
    </message>
    <message id="vpn_will_automatically_resume">
        <source>The VPN will resume automatically.</source>
        <translation>ستُستأنف الشبكة الافتراضية تلقائيًا.</translation>
    </message>
    <message id="warning">
        <source>Warning</source>
        <translation>تحذير</translation>
    </message>
    <message id="website_wont_load">
        <source>Try another server, or clear your browser's cache.</source>
        <translation>جرّب خادمًا آخر أو امسح ذاكرة التخزين المؤقت لمتصفحك.</translation>
    </message>
    <message id="website_wont_load_title">
        <source>A website won't load</source>
        <translation>موقع لا يُفتح</translation>
    </message>
    <message id="wednesday">
        <source>Wednesday</source>
        <translation>الأربعاء</translation>
    </message>
    <message id="weekly_connection_time">
        <source>Weekly connection time</source>
        <translation>مدة الاتصال الأسبوعية</translation>
    </message>
    <message id="weekly_session_time">
        <source>Weekly session time</source>
        <translation>مدة الجلسات الأسبوعية</translation>
    </message>
    <message id="welcom_to_varnhold_vpn">
        <source>Welcome to Varnhold VPN</source>
        <translation>مرحبًا بك في Varnhold VPN</translation>
    </message>
    <message id="welcome_create_your_account">
        <source>Welcome! Create your account to get started.</source>
        <translation>مرحبًا! أنشئ حسابك لتبدأ.</translation>
    </message>
    <message id="what_seems_to_be_the_problem">
        <source>What seems to be the problem?</source>
        <translation>ما المشكلة التي تواجهها؟</translation>
    </message>
    <message id="when_autoconnect_is_enable">
        <source>When auto-connect is on, the VPN connects by itself.</source>
        <translation>عند تفعيل الاتصال التلقائي، تتصل الشبكة الافتراضية من تلقاء نفسها.</translation>
    </message>
    <message id="where_are_you_located">
        <source>Where are you located?</source>
        <translation>أين موقعك؟</translation>
    </message>
    <message id="who_is_your_internet_provider">
        <source>Who is your internet provider?</source>
        <translation>من مزوّد الإنترنت لديك؟</translation>
    </message>
    <message id="wifi">
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message id="would_you_like_to_reset_settings">
        <source>Would you like to reset your settings?</source>
        <translation>هل تريد إعادة ضبط إعداداتك؟</translation>
    </message>
    <message id="year">
        <source>Year</source>
        <translation>سنة</translation>
    </message>
    <message id="you_are_unprotected">
        <source>You are unprotected</source>
        <translation>أنت غير محمي</translation>
    </message>
    <message id="you_are_unprotected_subtitle">
        <source>Connect to hide your IP address and encrypt your traffic.</source>
        <translation>اتصل لإخفاء عنوان IP وتشفير حركتك.</translation>
    </message>
    <message id="you_didnt_login">
        <source>You haven't logged in yet.</source>
        <translation>لم تسجّل الدخول بعد.</translation>
    </message>
    <message id="you_dont_seem_to_have">
        <source>You don't seem to have an internet connection.</source>
        <translation>يبدو أنه لا يوجد لديك اتصال بالإنترنت.</translation>
    </message>
    <message id="your_vpn_connection_will_be_paused">
        <source>Your VPN connection will be paused.</source>
        <translation>سيتم إيقاف اتصال الشبكة الافتراضية مؤقتًا.</translation>
    </message>
    <message id="your_vpn_profile_has_been_reset">
        <source>Your VPN profile has been reset.</source>
        <translation>تمت إعادة ضبط ملف الشبكة الافتراضية.</translation>
    </message>
</context>
</TS>
