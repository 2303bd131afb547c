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
        <source>store.open_failed.damaged</source>
        <translation>飲み物とプロフィールを保存しているファイルが破損しているため、Nerlo で開けません。ファイルはそのまま残してあります。バックアップがあれば元の場所に戻してから、Nerlo をもう一度起動してください。</translation>
    </message>
    <message>
        <source>store.open_failed.newer_version</source>
        <translation>飲み物とプロフィールは新しいバージョンの Nerlo で保存されているため、このバージョンでは読み込めません。新しいバージョンをもう一度インストールしてお使いください。ファイルはそのまま残してあります。</translation>
    </message>
    <message>
        <source>store.open_failed.unreadable</source>
        <translation>飲み物とプロフィールを保存しているファイルを読み込めませんでした。ファイルはそのまま残してあります。ファイルがあるディスクを確認してから、Nerlo をもう一度起動してください。</translation>
    </message>
    <message>
        <source>store.open_failed.disk_full</source>
        <translation>ディスクがいっぱいのため、飲み物とプロフィールを保存しているファイルを開けません。空き容量を増やしてから、Nerlo をもう一度起動してください。</translation>
    </message>
    <message>
        <source>store.open_failed.no_access</source>
        <translation>飲み物とプロフィールを保存しているファイル、またはそのフォルダーを読み書きする権限が Nerlo にありません。どちらもあなたの所有で書き込みできることを確認してから、Nerlo をもう一度起動してください。</translation>
    </message>
    <message>
        <source>store.open_failed.no_data_folder</source>
        <translation>HOME も XDG_DATA_HOME も設定されていないため、飲み物とプロフィールの保存先がわかりません。ほかのユーザーが触れられる共有フォルダーは使いません。デスクトップのセッションから Nerlo を起動してください。</translation>
    </message>
    <message>
        <source>store.open_failed.runtime_folder_foreign</source>
        <translation>Nerlo が実行中に使うフォルダーがほかのユーザーのものになっているため、このフォルダーは使いません。フォルダーを削除してもらってから（あなたのデータは入っていません）、Nerlo をもう一度起動してください。</translation>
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
        <translation>飲み物の記録を読み込めないか、保存できませんでした。ファイルの破損か、ディスクの空き不足が考えられます。</translation>
    </message>
</context>
</TS>
