<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Nerlo</name>
    <message>
        <source>settings.window.title</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>settings.sidebar.title</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>settings.tab.general</source>
        <translation>General</translation>
    </message>
    <message>
        <source>settings.sidebar.profile</source>
        <translation>Profile &amp; goal</translation>
    </message>
    <message>
        <source>settings.sidebar.my_drinks</source>
        <translation>My drinks</translation>
    </message>
    <message>
        <source>settings.sidebar.reminders</source>
        <translation>Reminders</translation>
    </message>
    <message>
        <source>settings.sidebar.permissions</source>
        <translation>Permissions</translation>
    </message>
    <message>
        <source>settings.sidebar.about</source>
        <translation>About</translation>
    </message>
    <message>
        <source>settings.sidebar.tip</source>
        <translation>Leave a tip</translation>
    </message>
    <message>
        <source>settings.permissions.title</source>
        <translation>Permissions</translation>
    </message>
    <message>
        <source>settings.permissions.caption</source>
        <translation>What Nerlo may use on this computer.</translation>
    </message>
    <message>
        <source>settings.permissions.notifications.title</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>settings.permissions.notifications.description</source>
        <translation>Reminders to drink arrive as notifications.</translation>
    </message>
    <message>
        <source>settings.permissions.action.allow</source>
        <translation>Allow</translation>
    </message>
    <message>
        <source>settings.permissions.action.open_system_settings</source>
        <translation>Open System Settings</translation>
    </message>
    <message>
        <source>settings.permissions.status.granted</source>
        <translation>Allowed</translation>
    </message>
    <message>
        <source>settings.permissions.status.denied</source>
        <translation>Not allowed</translation>
    </message>
    <message>
        <source>about.panel.version %@</source>
        <translation>Version %@</translation>
    </message>
    <message>
        <source>settings.about.byline</source>
        <translation>A gentle companion for drinking enough water.</translation>
    </message>
    <message>
        <source>settings.about.updates_heading</source>
        <translation>Updates</translation>
    </message>
    <message>
        <source>settings.about.updates_row</source>
        <translation>Software update</translation>
    </message>
    <message>
        <source>settings.about.check_updates.idle</source>
        <translation>Check whether a newer version is out.</translation>
    </message>
    <message>
        <source>settings.about.check_updates.checking</source>
        <translation>Checking for updates…</translation>
    </message>
    <message>
        <source>settings.about.check_updates.up_to_date %@</source>
        <translation>Nerlo %@ is up to date.</translation>
    </message>
    <message>
        <source>settings.about.check_updates.available %@</source>
        <translation>Version %@ is available.</translation>
    </message>
    <message>
        <source>settings.about.check_updates.failed</source>
        <translation>The check did not succeed. Try again later.</translation>
    </message>
    <message>
        <source>settings.about.check_updates</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <source>settings.about.check_updates.install</source>
        <translation>Install update</translation>
    </message>
    <message>
        <source>settings.about.check_updates.retry</source>
        <translation>Try again</translation>
    </message>
    <message>
        <source>settings.about.updates_from_system</source>
        <translation>Updates come with your system’s packages.</translation>
    </message>
    <message>
        <source>settings.about.links_heading</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>settings.about.website_link</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>settings.about.privacy_link</source>
        <translation>Privacy policy</translation>
    </message>
    <message>
        <source>settings.about.terms_link</source>
        <translation>Terms of use</translation>
    </message>
    <message>
        <source>settings.about.support_link</source>
        <translation>Contact support</translation>
    </message>
    <message>
        <source>settings.about.more_apps_link</source>
        <translation>More apps</translation>
    </message>
    <message>
        <source>settings.about.copyright</source>
        <translation>© Quendrel Studio. All rights reserved.</translation>
    </message>
    <message>
        <source>settings.about.tip_link</source>
        <translation>Leave a tip</translation>
    </message>
    <message>
        <source>settings.about.feedback_link</source>
        <translation>Send feedback</translation>
    </message>
</context>
</TS>
