%%%
  VERSION:1
  LANGUAGE:ENGLISH
%%%

MODULE Shapes
  RECORD point
    num x;
    num y;
  ENDRECORD
  ALIAS point spot;
  CONST num limit := 3;
  VAR point corner := [1.5, -2];
  VAR num row{3} := [1, 2, 3];
  VAR bool ready := TRUE;
  VAR string label := "edge";
  PERS num stored := 7;

  FUNC num scaled(num value, \num factor)
    RETURN value * 2;
  ENDFUNC

  PROC main()
    FOR i FROM 1 TO limit DO
      row{i} := scaled(row{i});
    ENDFOR
  ENDPROC
ENDMODULE
