<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>Nerlo</name>
    <message>
        <source>notification.title.reminder</source>
        <translation>水分補給の時間です</translation>
    </message>
    <message>
        <source>notification.messages.behind.1</source>
        <translation>今日は少し遅れています。今コップ一杯の水を飲めば取り戻せます。</translation>
    </message>
    <message>
        <source>notification.messages.behind.2</source>
        <translation>今日のペースでは、そろそろ何か飲む時間です。</translation>
    </message>
    <message>
        <source>notification.messages.behind.3</source>
        <translation>今少し飲んでおくと、一日の残りが楽になります。</translation>
    </message>
    <message>
        <source>notification.messages.behind.4</source>
        <translation>目標より遅れています。お水を一杯いかがですか？</translation>
    </message>
    <message>
        <source>notification.messages.behind.5</source>
        <translation>ペースを保ちましょう：何か飲みましょう。</translation>
    </message>
    <message>
        <source>notification.messages.behind.6</source>
        <translation>今の一杯の水に、体が感謝します。</translation>
    </message>
    <message>
        <source>notification.action.log_glass</source>
        <translation>グラス1⁠杯を記録</translation>
    </message>
    <message>
        <source>notification.action.log_drink %1 %2</source>
        <translation>%1 %2 を記録</translation>
    </message>
    <message>
        <source>notification.action.snooze_30</source>
        <translation>30⁠分後に通知</translation>
    </message>
    <message>
        <source>notification.action.snooze_1h</source>
        <translation>1⁠時⁠間後に通知</translation>
    </message>
    <message>
        <source>notification.action.mute_today</source>
        <translation>今日は通知しない</translation>
    </message>
    <message>
        <source>notification.caffeine.title</source>
        <translation>カフェインの上限に達しました</translation>
    </message>
    <message>
        <source>notification.caffeine.body %1 %2</source>
        <translation>今日のカフェイン摂取量は %1 mg です。上限は %2 mg です。</translation>
    </message>
</context>
</TS>
