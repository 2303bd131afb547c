<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>Nerlo</name>
    <message>
        <source>updater.title</source>
        <translation>ソフトウェア・アップデート</translation>
    </message>
    <message>
        <source>updater.close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>updater.available.heading</source>
        <translation>%1 %2 が​利用可能です</translation>
    </message>
    <message>
        <source>updater.available.current</source>
        <translation>現在の​バージョンは %1 です。</translation>
    </message>
    <message>
        <source>updater.notes</source>
        <translation>リリースノート</translation>
    </message>
    <message>
        <source>updater.download</source>
        <translation>ダウンロード</translation>
    </message>
    <message>
        <source>updater.install</source>
        <translation>インストール</translation>
    </message>
    <message>
        <source>updater.install.help</source>
        <translation>ブラウザでリリースページを開きます</translation>
    </message>
    <message>
        <source>updater.downloading</source>
        <translation>ダウンロード中…</translation>
    </message>
    <message>
        <source>updater.downloaded</source>
        <translation>ダウンロードして検証しました: %1</translation>
    </message>
    <message>
        <source>updater.badSignature</source>
        <translation>ダウンロードした​ファイルの​署名が​無効な​ため、​削除しました。</translation>
    </message>
    <message>
        <source>updater.downloadFailed</source>
        <translation>ダウンロードに​失敗しました。​しばらくしてから​もう一度​お試しください。</translation>
    </message>
    <message>
        <source>updater.upToDate.heading</source>
        <translation>最新の​状態です</translation>
    </message>
    <message>
        <source>updater.upToDate.body</source>
        <translation>%1 %2 は​利用可能な​最新​バージョンです。</translation>
    </message>
    <message>
        <source>updater.failed.heading</source>
        <translation>アップデートを​確認できませんでした</translation>
    </message>
    <message>
        <source>updater.failed.body</source>
        <translation>アップデート​情報を​読み込めませんでした。​しばらくしてから​もう一度​お試しください。</translation>
    </message>
</context>
</TS>
