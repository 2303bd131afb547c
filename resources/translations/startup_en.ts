<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Nerlo</name>
    <message>
        <source>store.open_failed.title</source>
        <translation>Nerlo can’t start</translation>
    </message>
    <message>
        <source>store.open_failed.damaged</source>
        <translation>The file that holds your drinks and your profile is damaged, so Nerlo can’t open it. Nerlo has left it as it is: if you have a backup of it, put that in its place, then start Nerlo again.</translation>
    </message>
    <message>
        <source>store.open_failed.newer_version</source>
        <translation>Your drinks and your profile were saved by a newer version of Nerlo, which this one can’t read. Install the newer version again to use them. The file has been left as it is.</translation>
    </message>
    <message>
        <source>store.open_failed.unreadable</source>
        <translation>Nerlo couldn’t read the file that holds your drinks and your profile. The file has been left as it is. Check the disk it is on, then start Nerlo again.</translation>
    </message>
    <message>
        <source>store.open_failed.disk_full</source>
        <translation>The disk is full, so Nerlo can’t open the file that holds your drinks and your profile. Free some space on it, then start Nerlo again.</translation>
    </message>
    <message>
        <source>store.open_failed.no_access</source>
        <translation>Nerlo isn’t allowed to read or change the file that holds your drinks and your profile, or its folder. Make sure both belong to you and that you may write to them, then start Nerlo again.</translation>
    </message>
    <message>
        <source>store.open_failed.no_data_folder</source>
        <translation>Nerlo doesn’t know where to keep your drinks and your profile: neither HOME nor XDG_DATA_HOME is set. It won’t use a shared folder that other users could reach. Start Nerlo from your desktop session.</translation>
    </message>
    <message>
        <source>store.open_failed.runtime_folder_foreign</source>
        <translation>The folder Nerlo works in while it runs belongs to another user, so Nerlo won’t use it. Have it removed (it holds nothing of yours), then start Nerlo again.</translation>
    </message>
    <message>
        <source>store.open_failed.file</source>
        <translation>File</translation>
    </message>
    <message>
        <source>store.open_failed.folder</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>store.open_failed.show_folder</source>
        <translation>Show Folder</translation>
    </message>
    <message>
        <source>store.open_failed.details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>store.open_failed.copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>store.open_failed.copied</source>
        <translation>Copied</translation>
    </message>
    <message>
        <source>store.open_failed.copy.help</source>
        <translation>Copies the details to the clipboard, for a bug report.</translation>
    </message>
    <message>
        <source>store.open_failed.quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>store.failed.notice</source>
        <translation>Nerlo could not read or save your drinks. Their file may be damaged, or the disk full.</translation>
    </message>
</context>
</TS>
