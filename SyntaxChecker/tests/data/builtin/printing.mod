MODULE Printing
  VAR num count := 2;
  VAR pos target := [1, 2, 3];
  PERS num stored := 7;
  CONST num fixed := 5;
  PERS string words{5} := ["a", "b", "c", "d", "e"];
  LOCAL VAR num hidden := 4;
  VAR num values{3} := [1, 2, 3];
  VAR num table{2, 2} := [[1, 2], [3, 4]];
  VAR num cube{1, 1, 2} := [[[1, 2]]];
  VAR pos points{2};

  PROC main()
    testproc \p1:=1.5 \p2:=42 \p3:=target \p4:=[1, 0, 0, 0] \p5:="x" \p6;
    testproc;
    testarr values, table, cube, points;
    weld \start, target \speed:=100;
    weld \stop, target \time:=2.5;
    weld target;
    rlbprint "count=" \val:=count;
    rlbprint "all:" \val:=1 \flag:=TRUE \point:=target \rot:=[1, 0, 0, 0] \frame:=[[1, 2, 3], [1, 0, 0, 0]] \text2:="end" \sw1 \noline;
    optrefpar;
    optrefpar \object:=count;
    prtypeinfo count \second:=stored;
    prtypeinfo table \second:=words;
    prdatainfo count;
    prdatainfo fixed;
    prdatainfo stored;
    prdatainfo hidden;
    prdatainfo target.x;
    prdatainfo count + 1;
    inner;
  ENDPROC

  PROC inner()
    VAR num here := 1;
    prdatainfo here;
  ENDPROC
ENDMODULE
