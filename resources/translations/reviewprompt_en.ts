<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Nerlo</name>
    <message>
        <source>review_prompt.window_title</source>
        <translation>Rate Nerlo</translation>
    </message>
    <message>
        <source>review_prompt.title</source>
        <translation>Enjoying Nerlo?</translation>
    </message>
    <message>
        <source>review_prompt.subtitle</source>
        <translation>A rating and a few words help us make Nerlo better. Your name and review are optional.</translation>
    </message>
    <message numerus="yes">
        <source>review_prompt.star.a11y %lld</source>
        <translation>
            <numerusform>%lld of 5 stars</numerusform>
            <numerusform>%lld of 5 stars</numerusform>
        </translation>
    </message>
    <message>
        <source>review_prompt.name.placeholder</source>
        <translation>Your name (optional)</translation>
    </message>
    <message>
        <source>review_prompt.comment.placeholder</source>
        <translation>What do you like? What could be better?</translation>
    </message>
    <message>
        <source>review_prompt.error</source>
        <translation>Your review could not be sent. Please try again.</translation>
    </message>
    <message>
        <source>review_prompt.not_now</source>
        <translation>Not now</translation>
    </message>
    <message>
        <source>review_prompt.send</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>review_prompt.sending</source>
        <translation>Sending…</translation>
    </message>
    <message>
        <source>review_prompt.thanks.title</source>
        <translation>Thank you!</translation>
    </message>
    <message>
        <source>review_prompt.thanks.body</source>
        <translation>Your review has arrived. It helps us keep improving Nerlo.</translation>
    </message>
    <message>
        <source>review_prompt.close</source>
        <translation>Close</translation>
    </message>
</context>
</TS>
