<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>Nerlo</name>
    <message>
        <source>store.open_failed.title</source>
        <translation>Nerlo を起動できません</translation>
    </message>
    <message>
        <source>store.open_failed.message</source>
        <translation>飲み物とプロフィールを保存しているファイルを開けなかったため、Nerlo を起動できません。ファイルはそのまま残してあります。ディスクがいっぱいの場合は空き容量を増やしてから、Nerlo をもう一度起動してください。</translation>
    </message>
    <message>
        <source>store.open_failed.file</source>
        <translation>ファイル：</translation>
    </message>
    <message>
        <source>store.open_failed.reason</source>
        <translation>エラー内容：</translation>
    </message>
    <message>
        <source>store.open_failed.quit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>store.failed.notice</source>
        <translation>飲み物の記録を読み込めないか、保存できませんでした。ファイルの破損か、ディスクの空き不足が考えられます。</translation>
    </message>
</context>
</TS>
