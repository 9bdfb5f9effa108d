#!/usr/bin/env python3
"""Writes the two command filter lists of the tab-bar search.

Usage: make_filter_lists.py [OUTPUT_DIR]   (default: ../tellbox/filteredcmds)

Each entry is "id | description". Only the id between the quotes is read by
the search engine; the description is for people reading the file.
Order matters: the files are written exactly in the order below.
"""

import os
import sys

# Commands that may never be offered, whatever the host's matching returns.
# "Form Control" and "teambition" appear twice; the reader keeps one copy.
FORBIDDEN = """
100% | 显示比例100%
3DColorMenuEx | 三维颜色
3DDepth0 | 三维深度0磅
3DDepth144 | 三维深度144磅
3DDepth288 | 三维深度288磅
3DDepth36 | 三维深度36磅
3DDepth72 | 三维深度72磅
3DDepthInfinity | 三维深度无限
3DDepthMenuEx | 三维深度
3DDirectionPalette | 三维方向
3DLightingBright | 三维照明明亮
3DLightingDim | 三维照明暗淡
3DLightingNormal | 三维照明普通
3DLightingPalette | 三维照明
3DParallel | 三维平行
3DPerspective | 三维透视
3DSurfaceMatte | 三维表面亚光
3DSurfaceMenu | 三维表面
3DSurfaceMetal | 三维表面金属
3DSurfacePlastic | 三维表面塑料
3DSurfaceWireFrame | 三维表面线框
3DTiltDown | 三维下俯
3DTiltLeft | 三维左偏
3DTiltRight | 三维右偏
3DTiltUp | 三维上翘
ActiveX Control | ActiveX控件
BackupMenuInWorkSpaceTab | 备份菜单
CloudBackupCmd | 云端备份
CTB_Checkbox | 复选框控件
CTB_ComboBox | 组合框控件
CTB_CommandButton | 命令按钮控件
CTB_ControlsList | 控件列表
CTB_Image | 图像控件
CTB_Label | 标签控件
CTB_ListBox | 列表框控件
CTB_MoreControls | 其他控件
CTB_OptionButton | 选项按钮控件
CTB_ScrollBar | 滚动条控件
CTB_SpinButton | 数值调节钮控件
CTB_ToggleButton | 切换按钮控件
CT_Home | 开始选项卡
CT_PageLayout | 页面布局选项卡
CT_Review | 审阅选项卡
CT_Section | 章节选项卡
CT_WorkSpace | 工作区选项卡
CT_View | 视图选项卡
Cancel | 取消
CharacterScaling100 | 字符缩放100%
CharacterScaling150 | 字符缩放150%
CharacterScaling200 | 字符缩放200%
CharacterScaling33 | 字符缩放33%
CharacterScaling50 | 字符缩放50%
CharacterScaling66 | 字符缩放66%
CharacterScaling80 | 字符缩放80%
CharacterScaling90 | 字符缩放90%
ChartElements | 图表元素
ChartFiltersQuickBar | 图表筛选快捷栏
ChartObjectsInPopupMenu | 右键菜单图表对象
ChartStyleQuickBar | 图表样式快捷栏
ClassicalTaskpane | 经典任务窗格
CheckboxFormFieldVml | 复选框型窗体域
CloseAllFiles | 关闭所有文件
CloseOtherWindows | 关闭其他窗口
CloseParaLayout | 关闭段落布局
CloseWindow | 关闭窗口
ColumnInfoCommand | 状态栏列号
ColumnsMore | 更多分栏
ColumnsOne | 一栏
ColumnsThree | 三栏
ColumnsTwo | 两栏
Comment | 批注
ContentControlRichText | 格式文本内容控件
ContinueNumbering | 继续编号
ControlProperties | 控件属性
ConvertInTableMenu | 表格转换菜单
ConvertObject | 转换对象
ConvertTabletoText | 表格转换成文本
ConvertTabletoTextInTableToolTab | 表格工具中表格转换成文本
ConvertTexttoTable | 文本转换成表格
ConvertToEndnote | 转换为尾注
ConvertToFootnote | 转换为脚注
CopyHere | 复制到此处
Curve | 曲线
Curve Point | 曲线顶点
CurvedConnector | 曲线连接符
CurvedSegment | 曲线段
CustomStyle | 自定义样式
Data Label Popup Menu | 数据标签右键菜单
Data Point Popup Menu | 数据点右键菜单
DecreaseOnTB | 减少
DemoteOnOutlining | 大纲降级
DevelopToolDescriptionGroup | 开发工具说明组
Display Unit Label Popup Menu | 显示单位标签右键菜单
DocumentMapLeft | 文档结构图靠左
DocumentMapRight | 文档结构图靠右
DocumentMapVisible | 显示文档结构图
DropdownFormField | 下拉型窗体域
ElbowConnector | 肘形连接符
Floating Picture | 浮动图片
Endnotes | 尾注
Exit | 退出
Fields | 域
FirstLineIndent | 首行缩进
FirstPageIsDifferent | 首页不同
FirstRecord | 首记录
FirstSection | 第一节
FixedText | 固定文本
FontNameInTextFloatbar | 文字浮动工具栏字体
FontNameInTableToolTab | 表格工具字体
FontNameInTableTextFloatbar | 表格浮动工具栏字体
FontNameInDrawingToolTab | 绘图工具字体
FontNameInParaLayoutTab | 段落布局字体
FontSize | 字号
FontSizePopup | 字号列表
TextTool_FontSize | 文本工具字号
Frames | 框架
GotoRecord | 转到记录
HelpMenu | 帮助菜单
Horizontal Line | 横线
Hyperlink Context Menu | 超链接右键菜单
IncreaseOnTB | 增加
Inline Picture | 嵌入型图片
Help | 帮助
LineSpacing1_0 | 行距1.0
LineSpacing1_5 | 行距1.5
LineSpacing2_0 | 行距2.0
LineSpacing2_5 | 行距2.5
LineSpacing3_0 | 行距3.0
LineSpacingMore | 其他行距
OLE Object | OLE对象
PageAreaInfoCommand | 状态栏页面区域
PageCountOnHeaderAndFooter | 页眉页脚总页数
PageNumberInfoCommand | 状态栏页码
PageNumberOnHeaderAndFooter | 页眉页脚页码
PageNumberStart | 起始页码
PageNumerOfOnHeaderAndFooter | 页眉页脚第几页
PageOfCountOnHeaderAndFooter | 页眉页脚第几页共几页
PasteMenu | 粘贴菜单
Pic_RB_ShadowSettings | 图片阴影设置
PrintShowViewRuler | 打印预览标尺
QAT_Menu | 快速访问工具栏菜单
RB_ControlToolbox | 控件工具箱
RB_DC_TextBox | 文本框
RB_Illustrations | 插图
RB_Pages_Vml | 页
RB_Preview_Result | 预览结果
RB_ShadowSettings | 阴影设置
RB_UserCloud | 用户云
FileRoamingCmd | 文件漫游
RoamingSettingsCmd | 漫游设置
RB_Write_Insert_Fields | 编写和插入域
RB_XmlMapping | XML映射
RbCloseWindow | 关闭窗口
RbFileMenuDataRecover | 数据恢复
RbFileMenuSaveAsDoc | 另存为Doc
RbFileMenuSaveAsDocx | 另存为Docx
RbFileMenuSaveAsDot | 另存为Dot
RbFileMenuSaveAsZfd | 另存为文字文档
RbFileMenuSaveAsZft | 另存为文字模板
RbFileMenuSaveAsMenu | 另存为菜单
RbFileMenuSaveAsOtherFormat | 另存为其他格式
RbFileMenuSaveFileMenu | 保存菜单
Reviewers | 审阅者
RightCorner | 右上角
RowInfoCommand | 状态栏行号
SectionInfoCommand | 状态栏节
Security | 安全性
SnapToGridInParaLayoutTab | 段落布局对齐网格
SpeedLayout | 快速布局
TOCLevel1 | 目录1级
TOCLevel2 | 目录2级
TOCLevel3 | 目录3级
TOCLevel4 | 目录4级
TOCLevel5 | 目录5级
TOCLevel6 | 目录6级
TOCLevel7 | 目录7级
TOCLevel8 | 目录8级
TOCLevel9 | 目录9级
TOCNormal | 目录正文
TableBorderWidth | 表格边框粗细
TableGridlines | 表格网格线
Text | 文本
TextToSpeechAll | 朗读全文
TextToSpeechOutput | 朗读输出
TextToSpeechSelect | 朗读选中内容
TextToSpeechToolBar | 朗读工具栏
ToolsMenu | 工具菜单
UnitCommand | 单位
ViewInfoCommand | 状态栏视图
ViewMenu | 视图菜单
Whole Table | 整个表格
WindowMenu | 窗口菜单
WordArtSpacingLoose | 艺术字间距稀疏
WordArtSpacingNormal | 艺术字间距常规
WordArtSpacingTight | 艺术字间距紧密
WordArtSpacingVeryLoose | 艺术字间距很松
WordArtSpacingVeryTight | 艺术字间距很紧
WordCountInfoCommand | 状态栏字数
rSwitchWindow | 切换窗口
tabwidget | 标签页
Curve Point For VML | VML曲线顶点
PercentOnTB | 百分比
customcmd 1 | 自定义命令1
customcmd 2 | 自定义命令2
customcmd 3 | 自定义命令3
customcmd 4 | 自定义命令4
customcmd 5 | 自定义命令5
customcmd 6 | 自定义命令6
customcmd 7 | 自定义命令7
customized 8 | 自定义命令8
userCenterCmd | 个人中心
AccountMenuCmd | 账户菜单
SignInCmd | 登录
SignOutCmd | 退出登录
AddChartTitle_None | 无图表标题
CloseDevelopToolGroup | 关闭开发工具组
RB_CC_ChartStyle | 图表样式
RB_CloudGuid | 云服务引导
CloudHomePageCmd | 云文档首页
RB_ExitParagraphOnParagraph | 退出段落
OutlineViewClose | 关闭大纲视图
TabMenuCloseWindow | 标签菜单关闭窗口
RB_Finish | 完成
RB_Navigate | 导航
RB_PrintShow | 打印预览
RbFileMenuBackupManagement | 备份管理
RbFileMenuDocInfoMenu | 文档信息菜单
Rotate Mode | 旋转模式
CT_TextTool | 文本工具选项卡
RB_3DSettings | 三维设置
RB_Illustrations_Vml | 插图
RB_PP_Close | 关闭
ActivateNextSubWindow | 下一个窗口
ActivatePreviousSubWindow | 上一个窗口
ActiveXButton | ActiveX按钮
ActiveXComboBox | ActiveX组合框
ActiveXImage | ActiveX图像
ActiveXSpinButton | ActiveX数值调节钮
ActiveXToggleButton | ActiveX切换按钮
ActiveXCheckBox | ActiveX复选框
ActiveXLabel | ActiveX标签
ActiveXListBox | ActiveX列表框
ActiveXScrollBar | ActiveX滚动条
AutoCalculateCountNums | 自动计算计数
AutoCalculateMax | 自动计算最大值
AutoCalculateMin | 自动计算最小值
AutoCalculateNone | 无自动计算
AutoCalculateSum | 自动计算求和
BandedColumns | 镶边列
BandedRows | 镶边行
BeginWith | 开头是
BelowAverage | 低于平均值
Between | 介于
Bottom10 | 最后10项
BottomN | 最后N项
CT_DevelopTools | 开发工具选项卡
CT_Layout | 布局选项卡
Cell | 单元格
ControlList | 控件列表
DoesNotContain | 不包含
EmptyCell | 空单元格
EndWith | 结尾是
Equal | 等于
FTB_CheckBox | 窗体复选框
FTB_CommandButton | 窗体按钮
FTB_ComboBox | 窗体组合框
FTB_GroupBox | 窗体分组框
FTB_Label | 窗体标签
FTB_ListBox | 窗体列表框
FTB_Property | 窗体控件属性
FTB_ScrollBar | 窗体滚动条
FTB_SpinButton | 窗体微调项
FileMenu | 文件菜单
FirstColumn | 第一列
FitZoomInLayoutTab | 布局缩放适应
FontOutLine | 空心字
Form Control | 窗体控件
GreaterThan | 大于
GridlinesExcel | 网格线
FuncCatStatistical2 | 统计函数
HeaderRow | 标题行
InTheLast7Days | 最近7天
InsertTextboxHorizontal | 横向文本框
InsertTextboxVertical | 竖向文本框
LastColumn | 最后一列
LastMonth | 上月
LastWeek | 上周
LessThan | 小于
List Range Popup | 列表区域右键菜单
MergeCenter | 合并居中
MoreControlsDialog | 其他控件对话框
NameDefine | 定义名称
NextMonth | 下月
NextWeek | 下周
NoTabPage | 无标签页
OCRToolCmd | 图片转文字
Normal | 普通
OptionButton | 选项按钮
PDF2WordV2 | PDF转文档
PickFromList | 从下拉列表中选择
Picture Context Menu | 图片右键菜单
PivotTable Context Menu | 数据透视表右键菜单
PrintGridlines | 打印网格线
PrintHeadings | 打印行号列标
RB_CC_AddChartElements | 添加图表元素
RB_Chars | 字符
RB_Close | 关闭
RB_DC_ShadowSettings | 阴影设置
RB_DataTools | 数据工具
RB_WorksheetOptions | 工作表选项
RbFileMenuHelp | 文件菜单帮助
RbFileMenuHelpMenu | 文件菜单帮助菜单
RbFileMenuSaveAsXls | 另存为Xls
RbFileMenuSaveAsXlsx | 另存为Xlsx
RbFileMenuSaveAsXlt | 另存为Xlt
RbFileMenuSaveAsTbs | 另存为表格文档
RbFileMenuSaveAsTbt | 另存为表格模板
SelectAll | 全选
SelectVisibleCells | 选择可见单元格
Text_Tool_FontSize | 文本工具字号
TextToSpeechOnDemand | 按需朗读
ThisMonth | 本月
ThisWeek | 本周
Today | 今天
Tomorrow | 明天
Top10 | 前10项
ViewHeadings | 显示行号列标
Weekend | 周末
Word Art Context Menu | 艺术字右键菜单
templateOnLine | 在线模板
test indexlist |
UserFeedback | 用户反馈
RbFileMenuMicroblogFeedback | 微博反馈
FollowText | 跟随文本
ManageCredentials | 管理凭据
RestrictedAccess | 限制访问
3DStyleMenuInShadowToolTab | 三维样式
ShadowStyleMenuInShadowToolTab | 阴影样式
PublishToSharePoint | 发布到共享站点
CT_DrawingTool | 绘图工具选项卡
CT_Animation | 动画选项卡
Chart Area Popup Menu | 图表区右键菜单
Comment Popup Menu | 批注右键菜单
DynamicShape | 动态图形
Slide Show Short Popup Menu | 放映快捷菜单
Layout Miniature Popup Menu | 版式缩略图右键菜单
None Slide Miniature Popup Menu | 空白缩略图右键菜单
Notes Pane Popup Menu | 备注窗格右键菜单
Master Miniature Popup Menu | 母版缩略图右键菜单
MicroblogFeedback | 微博反馈
RB_HandoutMasterClose | 关闭讲义母版
RB_Images | 图像
RB_Show | 放映
RB_Slide | 幻灯片
RB_Transform | 变换
RbFileMenuSaveAsPot | 另存为Pot
RbFileMenuSaveAsPps | 另存为Pps
RbFileMenuSaveAsPpt | 另存为Ppt
RbFileMenuSaveAsPzd | 另存为演示文档
RbFileMenuSaveAsPzt | 另存为演示模板
Table Cell Popup Menu | 表格单元格右键菜单
TableBorderStyle | 表格边框样式
TableStyleOption0 | 表格样式选项0
TableStyleOption1 | 表格样式选项1
TableStyleOption2 | 表格样式选项2
TableStyleOption3 | 表格样式选项3
TableStyleOption4 | 表格样式选项4
TableStyleOption5 | 表格样式选项5
Table_FontName | 表格字体
m_Style_FillColor_ShapeStyleWarpPopup | 形状填充颜色
ChartQuickLayout | 图表快速布局
FTB_OptionButton | 窗体选项按钮
Form Control | 窗体控件
setHilightRepeatItems | 高亮重复项
Contain | 包含
Yesterday | 昨天
TopN | 前N项
UnrestrictedAccess | 不限制访问
News | 资讯
InsertPictureFromFile | 插入来自文件的图片
About | 关于
RbFileMenuAbout | 文件菜单关于
DescripDevelopTools | 开发工具说明
CharacterScalingMore | 其他字符缩放
FontColorInDrawingToolTab | 绘图工具字体颜色
teambition | 协作应用
Paint Brush Popup Menu | 格式刷右键菜单
PointerOptions | 指针选项
PointerOptionsForShort | 指针选项
WordArtCharacterSpacing_Loose | 艺术字字符间距稀疏
WordArtCharacterSpacing_Tight | 艺术字字符间距紧密
WordArtCharacterSpacing_VeryLoose | 艺术字字符间距很松
WordArtCharacterSpacing_VeryTight | 艺术字字符间距很紧
RB_Editing | 编辑
yunzhijia | 协同办公
teambition | 协作应用
3DColorMenuInShadowToolTab | 三维颜色
3DDepth0InShadowToolTab | 三维深度0磅
3DDepth144InShadowToolTab | 三维深度144磅
3DDepth288InShadowToolTab | 三维深度288磅
3DDepth36InShadowToolTab | 三维深度36磅
3DDepth72InShadowToolTab | 三维深度72磅
3DDepthInfinityInShadowToolTab | 三维深度无限
3DDepthMenuInShadowToolTab | 三维深度
3DDirctionType_Parallel | 三维平行
3DDirctionType_Perspective | 三维透视
3DLightingType_Bright | 三维照明明亮
3DLightingType_Dim | 三维照明暗淡
3DLightingType_Normal | 三维照明普通
3DSurfaceMatteInShadowToolTab | 三维表面亚光
3DSurfaceMenuInShadowToolTab | 三维表面
3DSurfaceMetalInShadowToolTab | 三维表面金属
3DSurfacePlasticInShadowToolTab | 三维表面塑料
3DSurfaceWireFrameInShadowToolTab | 三维表面线框
ChangeVirtualDiagram | 更改图示
ColorScheme | 配色方案
ShowBallpointPen | 圆珠笔
ShowHighlighter | 荧光笔
ShowWatercolorPen | 水彩笔
TableBorderColor | 表格边框颜色
ShowScribble | 涂鸦
ShowWave | 波浪线
ShowLine | 直线
ShowErase | 橡皮擦
ShowAllSlide | 所有幻灯片
ShowArrow | 箭头
ShowArrowHidden | 永远隐藏箭头
ShowArrowVisible | 永远显示箭头
ShowBlackScreen | 黑屏
ShowEnd | 结束放映
ShowEraserAll | 擦除所有墨迹
ShowHelp | 放映帮助
ShowHideInkMarkup | 显示/隐藏墨迹
ShowHideMark | 显示/隐藏标记
ShowLastViewed | 上次查看过的
ShowPause | 暂停
ShowPlayback | 播放
ShowRect | 矩形
ShowResume | 继续
ShowUseMagnifier | 放大镜
ShowWhiteScreen | 白屏
OrgChartBothHanging | 组织结构图两边悬挂
OrgChartFormatAutoShape | 组织结构图设置自选图形格式
OrgChartInsertAssistant | 插入助手
OrgChartInsertCoworker | 插入同事
OrgChartInsertSubordinate | 插入下属
OrgChartLeftHanging | 组织结构图左悬挂
OrgChartRightHanging | 组织结构图右悬挂
OrgChartSelectAssistants | 选择所有助手
OrgChartSelectBranch | 选择分支
OrgChartSelectLevel | 选择级别
OrgChartSelectLines | 选择所有连接线
OrgChartStandard | 组织结构图标准
OrgChartUseAutoFormat | 组织结构图自动套用格式
WpPrintWhat_1 | 打印内容1
WpPrintWhat_2 | 打印内容2
WpPrintWhat_3 | 打印内容3
WpPrintWhat_4 | 打印内容4
WpPrintWhat_6 | 打印内容6
WpPrintWhat_9 | 打印内容9
ViewRulerWord | 标尺
Ruler | 标尺
ShowOrHideTaskPane | 显示/隐藏任务窗格
ShowOrHideRuler | 显示/隐藏标尺
DoublePages | 双页
MailMerge | 邮件合并
OpenWebWeiboCmd | 打开微博网页
WeiboCmd | 微博
ShareToSocialCmd | 分享到社交网络
ShareByLinkCmd | 链接分享
UserCenterMenuCmd | 个人中心菜单
AccountSyncCmd | 账户同步
NewSlideFromOnline | 在线新建幻灯片
ConvertPathToObject | 路径转为对象
InsertWordArtInWordArtTab | 插入艺术字
RB_DC_ArtisticWord | 艺术字
RB_DC_WordArtStyles | 艺术字样式
WordArtGallery | 艺术字库
WordArtShapePalette | 艺术字形状
RB_WordArt | 艺术字
RB_WordArtStyles | 艺术字样式
"""

# Chart-tool and page-setup commands, dropped as well; a list of their own
# so that either list can change without touching the other.
EXCEPTION = """
AddAxisTitle | 添加坐标轴标题
AddAxisTitle_SecondaryHorizontalAxis | 次要横坐标轴标题
AddAxis_PrimaryHorizontalAxis | 主要横坐标轴
AddAxis_PrimaryVerticalAxis | 主要纵坐标轴
AddAxis_SecondaryVerticalAxis | 次要纵坐标轴
AddChartElements | 添加图表元素
AddChartLines | 添加图表线条
AddChartLines_DropLines | 垂直线
AddChartLines_DropLinesAndHighLowLines | 垂直线和高低点连线
AddChartLines_HighLowLines | 高低点连线
AddChartTitle | 添加图表标题
AddChartTitle_AboveChart | 图表上方标题
AddChartTitle_CenteredOverlay | 居中覆盖标题
AddDataLabels_Above | 数据标签靠上
AddDataLabels_Below | 数据标签靠下
AddDataLabels_BestFit | 数据标签最佳位置
AddDataLabels_Center | 数据标签居中
AddDataLabels_DataCallout | 数据标注
AddDataLabels_InsideBase | 数据标签轴内侧
AddDataLabels_InsideEnd | 数据标签内侧末端
AddDataLabels_Left | 数据标签靠左
AddDataLabels_OutsideEnd | 数据标签外侧末端
AddDataLabels_Show | 显示数据标签
AddDataTable | 添加模拟运算表
AddDataTable_NoLegendKeys | 无图例项标示
AddDataTable_WithLegendKeys | 显示图例项标示
AddErrorBar_Percentage | 百分比误差线
AddErrorBar_StandardDeviation | 标准偏差误差线
AddErrorBar_StandardError | 标准误差误差线
AddGridLine_PrimaryMajorHorizontal | 主轴主要水平网格线
AddGridLine_PrimaryMajorVertical | 主轴主要垂直网格线
AddGridLine_PrimaryMinorHorizontal | 主轴次要水平网格线
AddGridLine_PrimaryMinorVertial | 主轴次要垂直网格线
AddGridLine_SecondaryMajorHorizontal | 次轴主要水平网格线
AddGridLine_SecondaryMajorVertical | 次轴主要垂直网格线
AddGridLine_SecondaryMinorHorizontal | 次轴次要水平网格线
AddGridLine_SecondaryMinorVertial | 次轴次要垂直网格线
AddLegend_Bottom | 图例靠下
AddLegend_Right | 图例靠右
AddLegend_Top | 图例靠上
AddPoint | 添加顶点
AddTrendLine_Exponential | 指数趋势线
AddTrendLine_Linear | 线性趋势线
AddTrendLine_LinearForecast | 线性预测趋势线
AddTrendLine_MovingAverage | 移动平均趋势线
AddUpDownBar | 添加涨/跌柱线
AddUpDownBar_None | 无涨/跌柱线
Add_Trendline | 添加趋势线
Down Bars Popup Menu | 跌柱线右键菜单
FormatChartElement | 设置图表元素格式
Format Data Series | 设置数据系列格式
Format_Axis | 设置坐标轴格式
Format_AxisTitle | 设置坐标轴标题格式
Format_ChartArea_QuickBar | 图表区格式快捷栏
Format_ChartTitle | 设置图表标题格式
Format_DataLabel | 设置数据标签格式
Format_DataTable | 设置模拟运算表格式
Format_Datapoint | 设置数据点格式
Format_DownBar | 设置跌柱线格式
Format_DropLine | 设置垂直线格式
Format_ErrorBar | 设置误差线格式
Format_Gridline | 设置网格线格式
Format_HighLowLine | 设置高低点连线格式
Format_LeadLine | 设置引导线格式
Format_Legend | 设置图例格式
Format_LegendEntry | 设置图例项格式
Format_PlotArea | 设置绘图区格式
Format_Series | 设置系列格式
Format_SeriesLine | 设置系列线格式
Format_TrendLineLabel | 设置趋势线标签格式
Format_UnitLabel | 设置单位标签格式
Format_UpBar | 设置涨柱线格式
QuickBar_AddAxis | 快捷栏添加坐标轴
QuickBar_AddChartElements | 快捷栏添加图表元素
QuickBar_AddDataLabels | 快捷栏添加数据标签
QuickBar_AddErrorBar | 快捷栏添加误差线
QuickBar_AddTrendLine | 快捷栏添加趋势线
m_Margins | 页边距
m_PageSize | 纸张大小
Format_Minor_GridLine | 设置次要网格线格式
Format_Major_GridLine | 设置主要网格线格式
Exit_Edit | 退出编辑
Edit_Text | 编辑文字
Add_Major_GridLine | 添加主要网格线
Add_Minor_GridLine | 添加次要网格线
AddAxis | 添加坐标轴
AddDataLabels | 添加数据标签
AddTrendLine | 添加趋势线
QuickBar_AddAxisTitle | 快捷栏添加坐标轴标题
QuickBar_AddChartTitle | 快捷栏添加图表标题
QuickBar_AddDataTable | 快捷栏添加模拟运算表
CT_ChartTools | 图表工具选项卡
CT_DrawingTools | 绘图工具选项卡
Axis Title Popup Menu | 坐标轴标题右键菜单
Format Axis | 设置坐标轴格式
Title Bar (Charting) | 图表标题栏
QuickBar_AddGridLine | 快捷栏添加网格线
QuickBar_AddUpDownBar | 快捷栏添加涨/跌柱线
AddGridLine | 添加网格线
MoreEffects | 更多效果
ByTitleForShort | 按标题
Gridlines Popup Menu | 网格线右键菜单
"""


def parse(table):
    entries = []
    for raw in table.strip("\n").split("\n"):
        cmd, sep, desc = raw.partition("|")
        cmd, desc = cmd.strip(), desc.strip()
        if not sep or not cmd:
            raise SystemExit("malformed entry: %r" % raw)
        # The reader splits at double quotes; one inside would break the line.
        if '"' in cmd or '"' in desc or "\t" in cmd:
            raise SystemExit("quote or tab in entry: %r" % raw)
        entries.append((cmd, desc))
    return entries


def line(cmd, desc):
    return '\t\t"%s",\t\t//%s' % (cmd, desc)


def write(path, text):
    with open(path, "wb") as f:
        f.write(text.encode("utf-8"))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        here, "..", "tellbox", "filteredcmds")
    os.makedirs(out, exist_ok=True)

    forbidden = "\r\n".join(line(*e) for e in parse(FORBIDDEN))
    # The forbidden list closes with an empty entry line of two tabs.
    write(os.path.join(out, "forbidden.txt"), forbidden + "\r\n\t\t")

    exception = "\r\n".join(line(*e) for e in parse(EXCEPTION))
    write(os.path.join(out, "exception.txt"), exception)


if __name__ == "__main__":
    main()
