<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>QObject</name>
    <message>
        <source>Find Commands</source>
        <translation>查找命令</translation>
    </message>
    <message>
        <source>Enter a feature name to find relative commands.</source>
        <translation>输入功能名称，查找相关命令。</translation>
    </message>
    <message>
        <source>Click to find commands</source>
        <translation>点击查找命令</translation>
    </message>
    <message>
        <source>No results.
Try another keyword.</source>
        <translation>没有找到结果。
请换个关键词试试。</translation>
    </message>
    <message>
        <source>No results</source>
        <translation>没有结果</translation>
    </message>
    <message>
        <source>Try another keyword.</source>
        <translation>请换个关键词试试。</translation>
    </message>
    <message>
        <source>1 result</source>
        <translation>1 个结果</translation>
    </message>
    <message>
        <source>%1 results</source>
        <translation>%1 个结果</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>还原</translation>
    </message>
    <message>
        <source>Help on &quot;%1&quot;</source>
        <translation>关于“%1”的帮助</translation>
    </message>
    <message>
        <source>Screenshot</source>
        <translation>截图</translation>
    </message>
    <message>
        <source>Upload File</source>
        <translation>上传文件</translation>
    </message>
    <message>
        <source>All File</source>
        <translation>所有文件</translation>
    </message>
    <message>
        <source>Donate</source>
        <translation>捐赠</translation>
    </message>
</context>
</TS>
