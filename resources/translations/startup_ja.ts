<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>Nerlo</name>
    <message>
        <source>store.open_failed.title</source>
        <translation>Nerlo を​起動できません</translation>
    </message>
    <message>
        <source>store.open_failed.damaged</source>
        <translation>飲み物と​プロフィールを​保存している​ファイルが​破損している​ため、​Nerlo で​開けません。​ファイルは​そのまま​残してあります。​バックアップが​あれば​元の​場所に​戻してから、​Nerlo を​もう一度​起動してください。</translation>
    </message>
    <message>
        <source>store.open_failed.newer_version</source>
        <translation>飲み物と​プロフィールは​新しい​バージョンの Nerlo で​保存されている​ため、​この​バージョンでは​読み込めません。​新しい​バージョンを​もう一度​インストールして​お使いください。​ファイルは​そのまま​残してあります。</translation>
    </message>
    <message>
        <source>store.open_failed.unreadable</source>
        <translation>飲み物と​プロフィールを​保存している​ファイルを​読み込めませんでした。​ファイルは​そのまま​残してあります。​ファイルが​ある​ディスクを​確認してから、​Nerlo を​もう一度​起動してください。</translation>
    </message>
    <message>
        <source>store.open_failed.disk_full</source>
        <translation>ディスクが​いっぱいの​ため、​飲み物と​プロフィールを​保存している​ファイルを​開けません。​空き容量を​増やしてから、​Nerlo を​もう一度​起動してください。</translation>
    </message>
    <message>
        <source>store.open_failed.no_access</source>
        <translation>飲み物と​プロフィールを​保存している​ファイル、​または​その​フォルダーを​読み書きする​権限が Nerlo に​ありません。​どちらも​あなたの​所有で​書き込みできる​ことを​確認してから、​Nerlo を​もう一度​起動してください。</translation>
    </message>
    <message>
        <source>store.open_failed.no_data_folder</source>
        <translation>HOME も XDG_DATA_HOME も​設定されていない​ため、​飲み物と​プロフィールの​保存先が​わかりません。​ほかの​ユーザーが​触れられる​共有フォルダーは​使いません。​デスクトップの​セッションから Nerlo を​起動してください。</translation>
    </message>
    <message>
        <source>store.open_failed.runtime_folder_foreign</source>
        <translation>Nerlo が​実行中に​使う​フォルダーが​ほかの​ユーザーの​ものに​なっている​ため、​この​フォルダーは​使いません。​フォルダーを​削除してもらってから​（あなたの​データは​入っていません）、​Nerlo を​もう一度​起動してください。</translation>
    </message>
    <message>
        <source>store.open_failed.file</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>store.open_failed.folder</source>
        <translation>フォルダー</translation>
    </message>
    <message>
        <source>store.open_failed.show_folder</source>
        <translation>フォルダーを表示</translation>
    </message>
    <message>
        <source>store.open_failed.details</source>
        <translation>詳細</translation>
    </message>
    <message>
        <source>store.open_failed.copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>store.open_failed.copied</source>
        <translation>コピーしました</translation>
    </message>
    <message>
        <source>store.open_failed.copy.help</source>
        <translation>不具合の報告用に、詳細をクリップボードにコピーします。</translation>
    </message>
    <message>
        <source>store.open_failed.quit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>store.failed.notice</source>
        <translation>飲み物の​記録を​読み込めないか、​保存できませんでした。​ファイルの​破損か、​ディスクの​空き不足が​考えられます。</translation>
    </message>
</context>
</TS>
